/*
 * Builds the grid items for what the archive has stored. A picture's item comes straight from its
 * database record, without looking at the disk, while a video's item needs the file itself,
 * because the hint shows its size. Both carry the patient number and the running number, from
 * which pictureIdOf makes the id again.
 */
#include "archive/tabs/StoredThumbnails.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QFileInfo>

namespace orvand {

Thumbnail storedThumbnail(const ListedPicture& picture, int tab, const ModuleContext& context)
{
    Thumbnail item{.FileName = picture.path,
                   .skapaThumbnail = !context.isReadOnly(),
                   .PatientNr = picture.id.patient,
                   .LopNr = picture.id.number,
                   .BildFlik = tab,
                   .FileDate = picture.date,
                   .Anteckning = picture.note};
    // Prognosis has a marker of its own, and the other analyses share Analysed. With None the item
    // keeps its default marker.
    if (picture.analysis != Analysis::None)
        item.marker = picture.analysis == Analysis::Prognosis ? Marker::Prognosis : Marker::Analysed;
    if (context.startup.showUserNameOnImages)
        item.UserName = picture.savedBy;
    // Without a path there is nothing to load, so the file name stands as the caption.
    if (picture.path.isEmpty())
        item.caption = picture.fileName;
    return item;
}

std::optional<Thumbnail> videoThumbnail(PictureId id, Marker marker, const QString& date,
                                        const QString& fileName)
{
    const QFileInfo file(fileName);
    // A folder of that name counts as missing too.
    if (!file.isFile()) {
        ShowMessageText(TranslateText("Videofilen saknas!") + ' ' + fileName);
        return {};
    }
    return Thumbnail{.kind = ThumbnailKind::Video,
                     .marker = marker,
                     .FileName = fileName,
                     .PatientNr = id.patient,
                     .LopNr = id.number,
                     .FileDate = date,
                     .hint = megabytesText(file.size())};
}

} // namespace orvand
