#pragma once
// The names of a device's items, and the temporary files that they are transferred to.

#include <QStringList>

namespace orvand {

struct WiaImageFile;

/// The first run of digits; 0 without one. A run too long to count ranks highest.
qint64 GetFirstNumber(const QString& text);

/// The item with the highest number in its file name; empty when none has one.
QString newestItem(const QStringList& itemIds);

/// "FromWIA-" and the item's file name without its extension.
QString temporaryStem(const QString& itemId);

/// Writes it to the temporary folder, under a free name that begins with `stem`.
QString saveTransferred(const WiaImageFile& file, const QString& stem);

bool isVideoItem(const QString& path);

} // namespace orvand
