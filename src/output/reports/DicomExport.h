#pragma once
// Sends a DICOM report's hits to a source, or saves them as JPEG files. One that fails does not stop the
// others, and a locked patient's objects are left out.

#include "output/reports/ReportHit.h"

namespace orvand {

class ImageHandler;

struct ExportResult {
    int exported = 0;
    QStringList failures{};
};

/// Objects that came from `target` are passed over. What is stored and what fails is added to two logs in
/// the user's data folder.
ExportResult exportAsDicom(const ReportHits& hits, ImageHandler& target);
/// The same into a folder that is no configured source, with a subfolder for each patient.
ExportResult exportAsDicom(const ReportHits& hits, const QString& folder);

/// No file in the folder is ever replaced.
ExportResult exportAsJpeg(const ReportHits& hits, const QString& folder, bool anonymous);

} // namespace orvand
