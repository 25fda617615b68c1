#pragma once
// Filtered scaling in two passes, with a choice of kernels.

#include "imaging/pixels/PixelTypes.h"

namespace orvand {

enum class ResampleKernel { Spline, Bell, Triangle, Box, Hermite, Lanczos3, Mitchell };

/// Gives a 24-bit picture. Throws EGraphicConvert for a size below one pixel or beyond reason.
QImage ResampleBitmap(const QImage& source, int width, int height, ResampleKernel kernel,
                      float support = 3.0F, const TEffectProgress& progress = {});

} // namespace orvand
