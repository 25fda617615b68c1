#pragma once
// The program's half of the page messages: pages as pictures. The device helper holds its pages as plain
// bytes and links none of this, so that Qt's GUI library, slow to load, stays out of that process.

#include "platform/devices/MessageReader.h"

#include <QImage>

namespace orvand::device {

/// A page in grey or 24-bit colour, with its resolution.
QByteArray pageMessage(const QImage& page);
/// The page, grey as it came or in 32-bit colour. Throws when its size does not fit its bytes.
QImage readPage(MessageReader& message);

/// Throws unless a page of this size can be believed: `packed` rows are as QImage aligns them.
void checkPageSize(int samples, qint32 width, qint32 height, qint32 rowBytes, bool packed, qint64 bytes = -1);
/// A grey page stays grey, at a third of the bytes of colour, and is written as an 8-bit file.
QImage::Format pageFormat(int samples);
qsizetype pageStride(int samples, int width);
/// A black page of `samples` (1 or 3) a pixel.
QImage blankPage(int width, int height, int samples);
/// The same over anonymous memory of `size` bytes from mmap, which it then owns.
QImage mappedPage(void* memory, size_t size, int width, int height, int samples);
/// Rows of grey or 24-bit colour into the page, from `firstRow` on.
void convertRows(QByteArrayView rows, int samples, qint32 rowBytes, QImage& page, int firstRow);

} // namespace orvand::device
