/*
 * Loads the picture for a thumbnail and reports how that went, without letting a standard
 * exception out of loadThumbnail. The side file is tried first because it is small, then the file
 * itself; a full-size request turns straight to the file if it can be decoded.
 * pictureOrPlaceholder then turns the result into something to draw, whatever its state.
 */
#include "archive/grid/ThumbnailFiles.h"

#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/ImageUtilities.h"
#include "imaging/files/SideFiles.h"
#include "imaging/files/Thumbnails.h"
#include "imaging/pixels/ScreenScaling.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <QPainter>

namespace orvand {
namespace {

using State = ThumbnailResult::State;

/// Null when there is none. A damaged side file is passed over, since the file itself may be sound.
QImage jpegOrNull(const QString& path)
{
    try {
        return LoadJpegFile(path);
    } catch (const Error&) {
        return {};
    }
}

QImage fromSideFile(const ThumbnailRequest& request)
{
    // When the request names a thumbnail file, no other side file is looked for, even if that one
    // cannot be read.
    if (!request.thumbFileName.isEmpty())
        return jpegOrNull(request.thumbFileName);
    // The usual name is simply read: on a shared drive every look at a file is a round trip.
    const SideFile kind = request.video ? SideFile::VideoThumbnail : SideFile::Thumbnail;
    if (QImage usual = jpegOrNull(SideFiles::name(request.fileName, kind)); !usual.isNull())
        return usual;
    const std::optional<QString> path = SideFiles::find(request.fileName, kind);
    return path ? jpegOrNull(*path) : QImage();
}

QImage fromFile(const ThumbnailRequest& request)
{
    if (!canLoadPicture(request.fileName))
        return GetShellThumbnail(request.fileName, request.writeSideFile);
    if (request.writeSideFile) {
        const QString sideFile = SideFiles::findOrName(request.fileName, SideFile::Thumbnail);
        // If the side file cannot be written, the picture is still loaded from the original below.
        if (SaveResizedJpeg(request.fileName, sideFile))
            return LoadJpegFile(sideFile);
    }
    return LoadGraphicFile(request.fileName, true);
}

QImage redOnBlack(const QString& text, QSize size, double linesHigh)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QFont font = painter.font();
    // The font follows the box: 150 pixels high at 7.5 lines gives 20 pixels. Qt needs a size
    // above zero, hence the lower limit of 1.
    font.setPixelSize(std::max(1, int(size.height() / linesHigh)));
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return picture;
}

} // namespace

ThumbnailResult loadThumbnail(const ThumbnailRequest& request)
{
    // A side file without its picture would promise something that cannot be opened.
    if (!QFileInfo(request.fileName).isFile())
        return {.state = State::Missing};
    try {
        const bool whole = request.fullSize && canLoadPicture(request.fileName);
        QImage picture = whole ? LoadGraphicFile(request.fileName) : fromSideFile(request);
        // A video is not decoded here, so without a side file it ends as NoPreview.
        if (picture.isNull() && !request.video)
            picture = fromFile(request);
        if (picture.isNull())
            return {.state = State::NoPreview};
        // Fits the picture into the box with its proportions kept. A very flat one can round to
        // nothing: 3000 x 2 in a box of 150 x 150 becomes 150 x 0, which is raised to 150 x 1.
        const QSize size = picture.size().scaled(request.box, Qt::KeepAspectRatio).expandedTo({1, 1});
        return {.state = State::Loaded, .picture = scaledForScreen(picture, size)};
    } catch (const std::exception& error) {
        return {.state = State::Failed, .reason = errorText(error)};
    }
}

QImage pictureOrPlaceholder(const ThumbnailRequest& request, const ThumbnailResult& result)
{
    if (result.state == State::Loaded)
        return result.picture;
    if (result.state == State::Missing)
        return DrawErrorBitmap(TranslateText("Fil saknas: ") + '\r' + request.fileName);
    // Videos and failed files get the sentence. Other files without a preview show their ending,
    // so "letter.pdf" gives ".pdf" in larger type.
    if (request.video || result.state == State::Failed)
        return redOnBlack(TranslateText("Ingen förhandsvisning tillgänglig"), request.box, 7.5);
    return redOnBlack('.' + QFileInfo(request.fileName).suffix(), request.box, 3.5);
}

} // namespace orvand
