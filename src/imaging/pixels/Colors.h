#pragma once
// Conversions between a pixel and its hue, saturation and lightness or value.

#include "imaging/pixels/PixelTypes.h"

#include <array>

namespace orvand {

/// Hue, saturation and lightness or value. HSL hues run to 358, HSV hues to 359, the rest to 255.
using ColorTriple = std::array<int, 3>;

ColorTriple RGBToHSL(QRgb pixel);
QRgb HSLToRGB(const ColorTriple& hsl);
ColorTriple RGBToHSV(QRgb pixel);
QRgb HSVToRGB(const ColorTriple& hsv);

/// The exponent is `gamma` itself, so values below 1 brighten.
int GammaLevel(int level, double gamma);

constexpr int Lightness(QRgb pixel)
{
    const int red = qRed(pixel);
    const int green = qGreen(pixel);
    const int blue = qBlue(pixel);
    return (std::max(std::max(red, green), blue) + std::min(std::min(red, green), blue)) / 2;
}

/// Grey weighted as the eye sees it.
constexpr int GrayValue(QRgb pixel)
{
    return (77 * qRed(pixel) + 150 * qGreen(pixel) + 29 * qBlue(pixel)) >> 8;
}

/// Brings a hue that is at most one turn out back into 0 to 359.
template <typename Number>
constexpr Number wrapHue(Number hue)
{
    if (hue > 359)
        return hue - 359;
    return hue < 0 ? hue + 359 : hue;
}

/// A pixel from real channel values, each rounded and clamped.
QRgb roundedRgb(double red, double green, double blue);

} // namespace orvand
