/*
 * Makes small pictures from files, from pictures in memory or from the desktop's thumbnailer, and
 * writes them as JPEG. The scaling ends in stretchedToWidth, which returns a null picture when it
 * has nothing usable. SaveResizedJpeg and GetShellThumbnail turn exceptions into false or a null
 * picture.
 */
#include "imaging/files/Thumbnails.h"

#include "imaging/codecs/JpegDecoder.h"
#include "imaging/files/ImageUtilities.h"
#include "imaging/files/SideFiles.h"
#include "imaging/pixels/PixelTypes.h"
#include "platform/Rounding.h"
#include "platform/files/Files.h"
#include "platform/thumbnailer/Thumbnailer.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace orvand {

namespace {

// The proportions come separately because the picture may be a reduced decoding whose sides were
// rounded. The null test must precede the division, as a null picture passes a width of 0. At
// width 100, a 4000 x 10 picture works out at 0.25 high and is raised to 1.
QImage stretchedToWidth(const QImage& picture, QSize proportions, int width)
{
    if (picture.isNull())
        return {};
    const int height =
        std::max(1, roundHalfEven(static_cast<double>(width) * proportions.height() / proportions.width()));
    return isReasonableSize(width, height) ? to24Bit(picture.scaled(width, height)) : QImage();
}

QImage loadAtWidth(const QString& fileName, int width)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != "jpg" && extension != "jpeg")
        return resizedToWidth(LoadGraphicFile(fileName), width);
    // A reduced picture has its sides rounded up, so the proportions come from the full size.
    QSize proportions(1, 1);
    // The callback does two jobs: it notes the full size for the stretching below and picks the
    // reduction, so a large JPEG need not be decoded at full size.
    const QImage reduced = decodeJpeg(readFile(fileName), [&](QSize full) {
        proportions = full;
        return jpegReductionFor(full.width(), width);
    });
    return stretchedToWidth(reduced, proportions, width);
}

} // namespace

QImage resizedToWidth(const QImage& picture, int width)
{
    return stretchedToWidth(picture, picture.size(), width);
}

bool SaveResizedJpeg(const QString& sourceFile, const QString& targetFile, int width, int quality,
                     const QImage& picture, FileFor reader)
{
    try {
        const QImage small =
            QFileInfo(sourceFile).isFile() ? loadAtWidth(sourceFile, width) : resizedToWidth(picture, width);
        // Encoding happens before replaceFileFor is entered, so an exception there comes before
        // the target is replaced.
        replaceFileFor(reader, targetFile, encodePicture(small, "jpg", quality));
        return true;
    } catch (const std::exception&) {
        // An older thumbnail would show a picture that is no longer there.
        if (QFileInfo(targetFile) != QFileInfo(sourceFile))
            QFile::remove(targetFile);
        return false;
    }
}

// The picture returned is the desktop's at about 128 pixels; the side file is a separate copy
// scaled to kThumbnailSide.
QImage GetShellThumbnail(const QString& fileName, bool writeSideFile)
{
    constexpr int kSide = 128;
    try {
        QImage picture = desktopThumbnail(fileName, kSide);
        if (picture.isNull())
            return {};
        // A thumbnailer may give a black picture for a file that is still being written.
        if (IsBitmapBlack(picture))
            picture = desktopThumbnail(fileName, kSide);
        // JPEG has no transparency, so the white ground is put in before saving.
        picture = flattenedOnWhite(picture);
        // The empty source name makes SaveResizedJpeg use the picture. Its result is ignored, so a
        // failed write still returns the thumbnail.
        if (writeSideFile)
            SaveResizedJpeg({}, SideFiles::findOrName(fileName, SideFile::Thumbnail), kThumbnailSide, 100,
                            picture);
        return picture;
    } catch (const std::exception&) {
        return {};
    }
}

QImage DrawErrorBitmap(const QString& text)
{
    QImage picture = newPicture(123, 104);
    picture.fill(Qt::black);
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(16); // 12 points, whatever the screen's resolution

    const QFontMetrics metrics(font);
    // "\r\n" comes first in the pattern; otherwise it would count as two breaks and leave an empty
    // line.
    QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
    // Lines are shortened in the middle, so the start and end of a long path stay readable.
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideMiddle, picture.width());
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop, lines.join('\n'));
    painter.end();
    return picture;
}

} // namespace orvand
