#pragma once
// A scanner forgets its options when it is closed, so the user's choices are kept per scanner and
// given to it again each time. These run on a DeviceWorker.

#include "platform/devices/Scanner.h"

#include <memory>

namespace orvand {

using ScannerValues = QList<std::pair<QString, QVariant>>;

/// In 24-bit colour unless the user has chosen otherwise. Throws when there is no such scanner.
std::unique_ptr<Scanner> openScanner(const QString& productName);

/// Adds to what is kept, replacing earlier values of the same options.
void rememberScannerValues(const QString& productName, const ScannerValues& values);

} // namespace orvand
