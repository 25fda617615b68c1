#pragma once
// Pictures to and from plain bytes. DICOM pixel data runs top to bottom without row padding:
// red, green and blue per pixel or, for grey, the green channel alone.

#include <QByteArray>
#include <QImage>

namespace orvand {

QByteArray BitmapToByteArray(const QImage& picture);
QByteArray BitmapToGrayByteArray(const QImage& picture, bool invert);

/// Write one frame of several at `offset`, growing `buffer` to hold it, and return its size.
qint64 Bitmap32ToByteArray(const QImage& picture, QByteArray& buffer, qint64 offset);
qint64 GrayBitmap32ToByteArray(const QImage& picture, QByteArray& buffer, bool invert, qint64 offset);

/// From blue, green and red bytes without row padding. Throws when there are too few.
QImage ConvertBitsToBitmap32(const QByteArray& bits, QSize size);

/// From a device-independent bitmap's header (with its colour table) and bits. False, with
/// `picture` untouched, when they do not make a whole picture.
bool SetBitmapBits(QImage& picture, const QByteArray& bits, const QByteArray& header);

} // namespace orvand
