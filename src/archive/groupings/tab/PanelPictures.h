#pragma once
// Puts a patient's stored pictures and DICOM objects into the panels that collect them.

#include "archive/groupings/tab/GroupingView.h"
#include "records/sources/ImageHandler.h"
#include "records/store/StoredPicture.h"

namespace orvand {

struct ModuleContext;

/// The pictures of all her tabs, newest first. Throws.
void fillWithFiles(GroupingView& page, int patient, const ModuleContext& context);

/// By their categories, modalities and SOP classes, oldest first. Throws.
void fillWithDicomObjects(GroupingView& page, DicomRecords records, int patient,
                          const ModuleContext& context);

// These two add a picture that has just been stored, and show it. Nothing happens if the panel is gone.
void AddImageToBildGrupp(const PanelTarget& target, const QString& path, PictureId id, QDate date);
void AddDicomImageToBildGrupp(const PanelTarget& target, const DicomRecord& record,
                              const QString& dateKeyword);

} // namespace orvand
