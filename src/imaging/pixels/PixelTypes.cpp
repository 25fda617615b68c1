/*
 * Brings pictures to the 32-bit layouts that the pixel loops read, and allocates new ones through
 * newPicture, so that a size out of range throws instead of giving a null picture.
 */
#include "imaging/pixels/PixelTypes.h"

#include "imaging/GraphicErrors.h"

#include <QPainter>

namespace orvand {

QImage to24Bit(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage to24Or32Bit(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture : to24Bit(picture);
}

QImage flattenedOnWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return to24Bit(picture);
    QImage result = newPicture(picture.width(), picture.height());
    // Has to come first: newPicture leaves the pixels uninitialised, and drawing blends with what
    // is there.
    result.fill(Qt::white);
    QPainter(&result).drawImage(0, 0, picture);
    return result;
}

QImage newPicture(qint64 width, qint64 height, QImage::Format format)
{
    QImage picture;
    if (isReasonableSize(width, height))
        picture = QImage(static_cast<int>(width), static_cast<int>(height), format);
    // Null either because the size was refused or because QImage could not allocate the pixels.
    if (picture.isNull())
        throw EGraphicConvert(QString("Ogiltig bildstorlek (%1 x %2)").arg(width).arg(height));
    return picture;
}

QImage MatchBitmapFormat(const QImage& source)
{
    if (source.isNull())
        return {};
    QImage result = newPicture(source.width(), source.height(), source.format());
    // An indexed picture stores only indices, which mean nothing without the table.
    result.setColorTable(source.colorTable());
    return result;
}

QList<QRgb> greyPalette()
{
    QList<QRgb> palette;
    for (int level = 0; level < 256; ++level)
        palette.append(qRgb(level, level, level));
    return palette;
}

} // namespace orvand
