#pragma once
// One picture on its way out of the archive: to a printer, the comparison, a folder or a mail.
// A plain value, so that every window can hand over a list of its own.

#include "archive/grid/Thumbnail.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace orvand {

class DicomImageData;
class ThumbnailGrid;

struct OutputItem {
    /// A file; empty for a DICOM object.
    QString path{};
    std::shared_ptr<DicomImageData> record{};
    /// 0 when the picture belongs to nobody in the patient register.
    int patient = 0;
    /// The stored picture's running number; 0 for a DICOM object and for a file that is not stored.
    int number = 0;
    /// As it is shown. A DICOM object's is its Study Date, whatever stands here.
    QString date{};
    /// Its position among all the thumbnails of the tab that it was marked on, which tells apart two
    /// mailed DICOM pictures of one modality and comment.
    std::size_t place = 0;

    static OutputItem of(const Thumbnail& thumbnail);

    bool isDicom() const { return record != nullptr; }
    /// False for a file that is gone.
    bool exists() const;
    QString dateText() const;
    /// The file's name, or the SOP instance UID.
    QString sourceName() const;
    /// The first frame. Throws when it cannot be had; never a placeholder.
    QImage picture() const;
};

using OutputItems = std::vector<OutputItem>;

/// Thumbnails that name no patient get `patient`.
OutputItems outputItems(const std::vector<Thumbnail>& thumbnails, int patient = 0);

/// The stored thumbnails that are marked in `grid`, each with its place among all of the grid's items.
OutputItems markedStoredItems(const ThumbnailGrid& grid, int patient);

} // namespace orvand
