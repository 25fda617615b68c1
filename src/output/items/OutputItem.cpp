/*
 * Turns thumbnails into plain output items and reads name, date and picture back from whichever
 * source an item has. `of` makes the choice: a set `record` means DICOM, otherwise `path` counts,
 * and the other methods branch on that through `isDicom`. The list functions build on `of` and add
 * what a lone thumbnail lacks, a fallback patient and a place in the grid.
 */
#include "output/items/OutputItem.h"

#include "archive/grid/ThumbnailGrid.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/Error.h"
#include "records/dicom/DicomImageData.h"
#include "records/images/Placeholders.h"

#include <QFileInfo>

namespace orvand {

OutputItem OutputItem::of(const Thumbnail& thumbnail)
{
    if (auto record = std::dynamic_pointer_cast<DicomImageData>(thumbnail.ImageData))
        return {.record = record, .patient = thumbnail.PatientNr};
    // Videos are numbered apart from pictures, so their numbers would name the wrong rows.
    const bool isStoredPicture = thumbnail.hasRows() && thumbnail.kind != ThumbnailKind::Video;
    return {.path = thumbnail.FileName,
            .patient = thumbnail.PatientNr,
            .number = isStoredPicture ? thumbnail.LopNr : 0,
            .date = thumbnail.FileDate};
}

bool OutputItem::exists() const
{
    return isDicom() || QFileInfo(path).isFile();
}

QString OutputItem::dateText() const
{
    return isDicom() ? record->text(tags::StudyDate) : date;
}

QString OutputItem::sourceName() const
{
    return isDicom() ? record->text(tags::SOPInstanceUID) : QFileInfo(path).fileName();
}

QImage OutputItem::picture() const
{
    if (!isDicom())
        return LoadGraphicFile(path);
    // The pixels are released before the result is checked, so a picture that is refused below
    // gives them up too.
    const QImage rendered = record->GetGraphic();
    record->releasePixels();
    if (rendered.isNull() || isPlaceholder(rendered))
        throw Error(TranslateText("Bilden kunde inte hämtas:") + ' ' + sourceName());
    return rendered;
}

OutputItems outputItems(const std::vector<Thumbnail>& thumbnails, int patient)
{
    OutputItems items;
    for (const Thumbnail& thumbnail : thumbnails) {
        OutputItem& item = items.emplace_back(OutputItem::of(thumbnail));
        if (item.patient <= 0)
            item.patient = patient;
    }
    return items;
}

OutputItems markedStoredItems(const ThumbnailGrid& grid, int patient)
{
    OutputItems items;
    const std::vector<Thumbnail>& all = grid.items();
    for (std::size_t place = 0; place < all.size(); ++place) {
        if (all[place].selected && all[place].isStored()) {
            // A list of one thumbnail gives exactly one item, so `front` is valid. The place
            // counts unmarked thumbnails too: marks on the third and sixth give 2 and 5.
            items.push_back(outputItems({all[place]}, patient).front());
            items.back().place = place;
        }
    }
    return items;
}

} // namespace orvand
