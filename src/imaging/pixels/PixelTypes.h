#pragma once
// What all pixel operations share. An operation takes a picture of any format and returns a new
// one, so `picture = operation(picture)` is always safe; a null picture gives a null picture.

#include <QImage>

#include <algorithm>
#include <functional>

namespace orvand {

/// Called once per row, on the thread that called the operation. May be empty.
using TEffectProgress = std::function<void(int min, int max, int position)>;

/// Red, green and blue; or hue, saturation and value or lightness.
struct Channels {
    bool first = true;
    bool second = true;
    bool third = true;
};

/// The picture as RGB32, without its alpha channel. Free when it is RGB32 already.
QImage to24Bit(const QImage& picture);

/// The picture as RGB32, with white behind what is transparent.
QImage flattenedOnWhite(const QImage& picture);

/// ARGB32 stays as it is, everything else becomes RGB32.
QImage to24Or32Bit(const QImage& picture);

/// A gigabyte of pixels is well above an A4 page scanned at 1200 dpi.
constexpr bool isReasonableSize(qint64 width, qint64 height)
{
    constexpr qint64 kMaxPixels = 256 * 1024 * 1024;
    return width > 0 && height > 0 && width <= 0xFFFFF && height <= 0xFFFFF && width * height <= kMaxPixels;
}

/// An uninitialised picture. Throws EGraphicConvert for an empty or absurd size.
QImage newPicture(qint64 width, qint64 height, QImage::Format format = QImage::Format_RGB32);

/// An uninitialised picture with the size, format and palette of `source`.
QImage MatchBitmapFormat(const QImage& source);

/// 256 entries, entry i being (i, i, i).
QList<QRgb> greyPalette();

constexpr int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

inline const QRgb* pixelRow(const QImage& picture, int y)
{
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

} // namespace orvand
