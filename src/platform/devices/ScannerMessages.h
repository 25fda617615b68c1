#pragma once
// The fields of the scanner messages, written by the device helper and read by the program.

#include "platform/devices/DeviceChannel.h"
#include "platform/devices/MessageReader.h"
#include "platform/devices/MessageWriter.h"
#include "platform/devices/Scanner.h"

namespace orvand::device {

void writeScanners(MessageWriter& message, const QList<ScannerInfo>& scanners);
QList<ScannerInfo> readScanners(MessageReader& message);

void writeOptions(MessageWriter& message, const QList<ScannerOption>& options);
QList<ScannerOption> readOptions(MessageReader& message);

void writeFormat(MessageWriter& message, const ScanFormat& format);
ScanFormat readFormat(MessageReader& message);

/// A page in grey or 24-bit colour, with its resolution.
QByteArray pageMessage(const QImage& page);
/// The same, with the pixels sent from where they are.
void sendPage(DeviceChannel& channel, const QImage& page);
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
