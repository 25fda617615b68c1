#pragma once
// The fields of the scanner messages, written by the device helper and read by the program.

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

/// A page in 24-bit colour, with its resolution.
QByteArray pageMessage(const QImage& page);
/// The page in 32-bit colour. Throws when its size does not fit its bytes.
QImage readPage(MessageReader message);

} // namespace orvand::device
