#pragma once
// One picture that a report has found, in the two forms in which it can be shown.

#include "archive/grid/Thumbnail.h"

#include <vector>

namespace orvand {

struct ReportHit {
    /// Its `PatientNr` is 0 for a DICOM object that belongs to nobody in the register, or to several.
    Thumbnail thumbnail{};
    QString line{};
    bool locked = false;

    /// Stands in for a picture of a locked patient. It holds a placeholder file and nothing that leads
    /// to the picture or her rows, so no command can give her away.
    static ReportHit ofLockedPatient(int patient, ThumbnailKind kind);
};

using ReportHits = std::vector<ReportHit>;

/// Tells what an export or a copy had to leave out; nothing when the list is empty.
void showExportFailures(const QStringList& failures);

} // namespace orvand
