#pragma once
// Thumbnail files and small renderings of pictures. All of it may run on a worker thread.

#include "imaging/codecs/PictureFiles.h"

namespace orvand {

inline constexpr int kThumbnailQuality = 75;

/// A 24-bit copy `width` pixels wide and at least one high, stretched without filtering.
QImage resizedToWidth(const QImage& picture, int width = kThumbnailSide);

/// Writes a JPEG `width` pixels wide from `sourceFile` or, when that does not exist, from
/// `picture`. Never throws; after a failure there is no target file, not even an older one.
bool SaveResizedJpeg(const QString& sourceFile, const QString& targetFile, int width = kThumbnailSide,
                     int quality = kThumbnailQuality, const QImage& picture = {},
                     FileFor reader = FileFor::Site);

/// The desktop's thumbnail of any file, also written as the file's ".TMB"; null when the desktop
/// has none. Waits for an outside program, so keep it off the window thread. Never throws.
QImage GetShellThumbnail(const QString& fileName, bool writeSideFile = true);

/// The black 123 x 104 stand-in for a picture that cannot be loaded, with `text` in red.
QImage DrawErrorBitmap(const QString& text);

} // namespace orvand
