#pragma once
// The DICOM report's search through all configured servers and folders. It only reads the patient register,
// and leaves the active patient and the host's unsaved work alone.

#include "output/reports/DateRange.h"
#include "output/reports/ReportHit.h"

#include <optional>

namespace orvand {

class TDicomImageManager;

struct DicomCriteria {
    /// The date attribute that `taken` is about, and that the hits show.
    QString dateKeyword{};
    std::optional<DateRange> taken{};
    std::optional<DateRange> born{};
    std::optional<QString> patientId{};
    QString sopInstanceUid{};
    /// "M", "F" or empty.
    QString sex{};
    /// Any of these.
    QStringList modalities{};
    /// All of these.
    QStringList categories{};
    bool withIcons = false;
    bool marksAnalyses = false;
    bool showsPersonalData = false;
};

/// In the sources' order. Locked patients come last, since a place in that order could tell their ids.
/// Throws.
ReportHits searchDicom(TDicomImageManager& manager, const DicomCriteria& criteria);

} // namespace orvand
