#pragma once
// How an object that is given a new image type gets its place among the patient's studies and series.

#include "platform/dicom/DicomTag.h"

#include <QString>

#include <functional>
#include <map>

namespace orvand {

/// Gives the attributes to set, which may be none.
using DicomNumbering =
    std::function<std::map<DicomTag, QString>(const QString& patientId, const QString& modality)>;

} // namespace orvand
