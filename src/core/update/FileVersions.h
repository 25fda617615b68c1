#pragma once
// The version of a file of the suite, as the update server and the installed copy state it.

#include <QString>
#include <QVersionNumber>

namespace orvand {

/// Null unless the whole text is a version.
QVersionNumber parseVersion(const QString& text);

/// The product version; a file without a version block goes by its time, packed as in a FAT
/// directory entry, as the update server counts it.
QVersionNumber versionOf(const QString& path);

} // namespace orvand
