#pragma once
// What the database knows about pictures that are being put out. Failures throw.

#include "core/patients/Patient.h"
#include "output/items/OutputItem.h"

namespace orvand {

/// The patient that every item belongs to; nobody when they are mixed. DICOM objects from outside the
/// patient register are described by their own attributes.
std::optional<Patient> commonPatient(Connection& db, const OutputItems& items);

/// All empty for a file that is not stored.
struct Filed {
    QDate date;
    QString note;
    QStringList categories;
};

Filed howFiled(Connection& db, const OutputItem& item);

/// The items that fit on a page or in the comparison.
OutputItems firstShown(OutputItems items);

} // namespace orvand
