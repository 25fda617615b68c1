/*
 * Keeps a stamp's picture in two forms: the encoded bytes that are saved, and a decoded copy with
 * its transparent colour cleared that is painted and tested for hits. Painting and hit testing
 * share pictureArea, so the mouse meets the pixels that are seen.
 */
#include "annotations/kinds/Stamp.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/storage/BlobValues.h"
#include "imaging/codecs/PictureFiles.h"

#include <QPainter>

namespace orvand {

namespace {

/// The border gives way in a stamp too small for it, so that the picture shows at any zoom.
QRect pictureArea(const QRect& bounds)
{
    return inset(bounds, std::min({Stamp::kBorder, bounds.width() / 3, bounds.height() / 3}));
}

} // namespace

void Stamp::setPicture(const QImage& picture)
{
    bitmapFile_ = picture.isNull() ? QByteArray()
                                   : encodePicture(picture.convertToFormat(QImage::Format_RGB32), ".bmp");
    takePicture(picture);
}

void Stamp::takePicture(const QImage& picture)
{
    // The detour through RGB32 makes every pixel opaque, so that afterwards only the cleared
    // colour has an alpha of 0.
    picture_ =
        picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture_.isNull())
        return;
    const QRgb transparent = picture_.pixel(0, picture_.height() - 1);
    for (int y = 0; y < picture_.height(); ++y)
        std::ranges::replace(std::span(reinterpret_cast<QRgb*>(picture_.scanLine(y)), picture_.width()),
                             transparent, QRgb(0));
}

bool Stamp::catchesMouse(const QRect& bounds, QPoint point) const
{
    // The margin catches the mouse like an opaque pixel, and without a picture the whole bounds
    // do.
    const QRect area = pictureArea(bounds);
    if (picture_.isNull() || !area.contains(point))
        return bounds.contains(point);
    const QPoint inside = point - area.topLeft();
    // Samples at pixel centres: with 10 picture columns shown over 20 pixels, x = 19 gives 9.75
    // and so column 9, the last.
    return qAlpha(picture_.pixel(int((inside.x() + 0.5) * picture_.width() / area.width()),
                                 int((inside.y() + 0.5) * picture_.height() / area.height()))) != 0;
}

void Stamp::paintPicture(QPainter& painter, const QRect& bounds) const
{
    painter.drawImage(QRectF(pictureArea(bounds)).translated(-0.5, -0.5), picture_);
}

void Stamp::saveStamp(PropertyWriter& out) const
{
    out.writeString(FixedText);
    out.writeString(UserText);
    out.writeBoolean(GetUserTextOnCreate);
    out.writeString(BitmapToHexString(bitmapFile_));
}

void Stamp::loadStamp(PropertyReader& in)
{
    FixedText = in.readString();
    UserText = in.readString();
    GetUserTextOnCreate = in.readBoolean();
    bitmapFile_ = HexStringToBitmap(in.readString());
    // The bytes just read stay as they are, so saving again writes them back without encoding the
    // picture anew.
    takePicture(bitmapFile_.isEmpty() ? QImage() : decodePicture(bitmapFile_, ".bmp"));
}

} // namespace orvand
