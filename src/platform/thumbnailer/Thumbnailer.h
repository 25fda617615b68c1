#pragma once
// Thumbnails of documents and videos, made by the thumbnailer programs that the desktop registers.

#include <QImage>
#include <QString>

namespace orvand {

/// A picture about `side` pixels on its long side; null when no thumbnailer can make one.
/// Blocks until the thumbnailer is done.
QImage desktopThumbnail(const QString& fileName, int side);

} // namespace orvand
