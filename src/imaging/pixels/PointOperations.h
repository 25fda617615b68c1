#pragma once
// Operations that change each pixel by itself. They take pictures of any depth and, but for
// InvertBitmap32, give opaque 24-bit ones.

#include "imaging/pixels/PixelTypes.h"

#include <array>

namespace orvand {

enum class TSwapPlanes { swapNone, swapRedBlue, swapRedGreen, swapBlueGreen };

/// The ordinals are stored in multipass filter files.
enum class CombineMode : quint8 {
    None,
    Add,
    Subtract,
    Multiply,
    Divide,
    Darkest,
    Lightest,
    Difference,
    BinaryOr,
    BinaryAnd,
    Average,
};

using LevelTable = std::array<quint8, 256>;

/// Looks every channel up in its table.
QImage mapLevels(const QImage& source, const LevelTable& red, const LevelTable& green, const LevelTable& blue,
                 const TEffectProgress& progress = {});

/// `b` is stretched to the size of `a`; a null `b` counts as white. Division by 0 keeps `a`.
QImage CombineBitmaps(const QImage& a, const QImage& b, CombineMode mode,
                      const TEffectProgress& progress = {});
QImage SwapPlanesBitmap(const QImage& source, TSwapPlanes mode, const TEffectProgress& progress = {});

/// Grey by lightness: the mean of the largest and the smallest channel.
QImage GrayscaleBitmap(const QImage& source, const TEffectProgress& progress = {});
QImage SolarizeBitmap(const QImage& source, int threshold, const TEffectProgress& progress = {});
QImage InvertBitmap(const QImage& source, const TEffectProgress& progress = {});
QImage BrightnessBitmap(const QImage& source, int amount, Channels channels = {},
                        const TEffectProgress& progress = {});
QImage ContrastBitmap(const QImage& source, int amount, Channels channels = {},
                      const TEffectProgress& progress = {});
QImage ShiftHSLBitmap(const QImage& source, int hue, int saturation, int lightness,
                      const TEffectProgress& progress = {});
QImage OffsetRGBBitmap(const QImage& source, int red, int green, int blue,
                       const TEffectProgress& progress = {});

/// Values below 1 brighten.
QImage GammaBitmap(const QImage& source, double gamma, const TEffectProgress& progress = {});

/// Stretches each channel by itself to the full range; a flat channel is copied.
QImage AutoContrast(const QImage& source);

/// Inverts the alpha channel too, if the picture has one.
QImage InvertBitmap32(const QImage& source);

// The live effects of the editor and the comparison window are the same operations.

inline QImage ApplyGamma(const QImage& source, double gamma)
{
    return GammaBitmap(source, gamma);
}

inline QImage GrayscaleByLightness(const QImage& source)
{
    return GrayscaleBitmap(source);
}

inline QImage AdjustBrightness(const QImage& source, int amount, Channels channels = {})
{
    return BrightnessBitmap(source, amount, channels);
}

} // namespace orvand
