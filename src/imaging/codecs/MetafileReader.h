#pragma once
// Renders a Windows metafile through libwmf.

#include <QByteArray>
#include <QImage>

namespace orvand {

/// A 24-bit picture on white, at 96 pixels to the inch. Throws EGraphicFormat.
QImage decodeMetafile(const QByteArray& bytes);

} // namespace orvand
