#pragma once
// Writes GIF through giflib, since Qt only reads the format.

#include <QByteArray>
#include <QImage>

namespace orvand {

/// Reduces the picture to 256 colours, without transparency. Throws EGraphicFormat.
QByteArray encodeGif(const QImage& picture);

} // namespace orvand
