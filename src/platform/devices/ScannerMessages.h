#pragma once
// The fields of the scanner messages, written by the device helper and read by the program.

#include "platform/devices/DeviceChannel.h"
#include "platform/devices/MessageReader.h"
#include "platform/devices/MessageWriter.h"
#include "platform/devices/PageImages.h"
#include "platform/devices/ScanPage.h"
#include "platform/devices/Scanner.h"

namespace orvand::device {

void writeScanners(MessageWriter& message, const QList<ScannerInfo>& scanners);
QList<ScannerInfo> readScanners(MessageReader& message);

void writeOptions(MessageWriter& message, const QList<ScannerOption>& options);
QList<ScannerOption> readOptions(MessageReader& message);

void writeFormat(MessageWriter& message, const ScanFormat& format);
ScanFormat readFormat(MessageReader& message);

/// A page in grey or 24-bit colour, with its resolution: the one form of the page message.
QByteArray pageMessage(const ScanPage& page);
/// The same, with the pixels sent from where they are.
void sendPage(DeviceChannel& channel, const ScanPage& page);

} // namespace orvand::device
