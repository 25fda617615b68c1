#pragma once
// Effects that displace or disturb pixels. All give 24-bit pictures of the source's size.

#include "imaging/pixels/PixelTypes.h"

namespace orvand {

/// One direction of a wave: pixels move by amplitude * sin(phase / delta), from phase `start` on.
struct Wave {
    int amplitude = 0;
    int delta = 0;
    int start = 0;
};

/// The horizontal phase advances once per row or, with `perPixel`, once per pixel.
QImage WaveBitmap(const QImage& source, Wave vertical, Wave horizontal, bool perPixel,
                  const TEffectProgress& progress = {});
QImage DiffuseBitmap(const QImage& source, int range, const TEffectProgress& progress = {});
QImage NoiseBitmap(const QImage& source, int amount, bool mono, const TEffectProgress& progress = {});
QImage MosaicBitmap(const QImage& source, int cellWidth, int cellHeight,
                    const TEffectProgress& progress = {});
QImage TwirlBitmap(const QImage& source, int amount, const TEffectProgress& progress = {});
QImage SpherizeBitmap(const QImage& source, double factor, const TEffectProgress& progress = {});

} // namespace orvand
