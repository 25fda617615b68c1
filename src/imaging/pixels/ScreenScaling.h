#pragma once
// Scaling for the eye only, where thousands of small pictures are shown and none is stored.

#include <QImage>

namespace orvand {

/// As QImage's smooth scaling, but several times faster for an RGB32 picture that is at most halved.
QImage scaledForScreen(const QImage& source, QSize size);

} // namespace orvand
