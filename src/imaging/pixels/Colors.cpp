/*
 * Converts pixels to integer hue triples and back, and corrects single levels by an exponent. The
 * HSL pair works in real numbers between 0 and 1 and rounds at the end, whereas the HSV pair stays
 * in integers and truncates at each division. Both forward conversions return early for grey,
 * where the spread that hue is divided by is zero. The functions hold no state and can be called
 * in any order.
 */
#include "imaging/pixels/Colors.h"

#include "platform/Rounding.h"

namespace orvand {

namespace {

constexpr double kHslHueSteps = 358;

double hueChannel(double low, double high, double hue)
{
    // HSLToRGB shifts the hue by a third of a turn at most, so for hues of 0 to 358 one correction
    // brings it back into 0 to 1.
    if (hue < 0)
        hue += 1;
    else if (hue > 1)
        hue -= 1;
    if (6 * hue < 1)
        return low + (high - low) * 6 * hue;
    if (2 * hue < 1)
        return high;
    if (3 * hue >= 2)
        return low;
    return low + (high - low) * (2.0 / 3 - hue) * 6;
}

} // namespace

QRgb roundedRgb(double red, double green, double blue)
{
    return qRgb(clampByte(roundHalfEven(red)), clampByte(roundHalfEven(green)),
                clampByte(roundHalfEven(blue)));
}

ColorTriple RGBToHSL(QRgb pixel)
{
    const double red = qRed(pixel) / 255.0;
    const double green = qGreen(pixel) / 255.0;
    const double blue = qBlue(pixel) / 255.0;
    const auto [low, high] = std::minmax({red, green, blue});
    const double lightness = (high + low) / 2;
    if (high == low)
        return {0, 0, roundHalfEven(lightness * 255)};

    const double spread = high - low;
    // The divisor is the widest spread this lightness allows; it cannot be zero here, because
    // equal channels have already returned.
    const double saturation = spread / (lightness < 0.5 ? high + low : 2 - high - low);
    double hue = (red - green) / spread + 4;
    if (red == high)
        hue = (green - blue) / spread;
    else if (green == high)
        hue = (blue - red) / spread + 2;
    hue /= 6;
    if (hue < 0)
        hue += 1;
    return {roundHalfEven(hue * kHslHueSteps), roundHalfEven(saturation * 255),
            roundHalfEven(lightness * 255)};
}

QRgb HSLToRGB(const ColorTriple& hsl)
{
    if (hsl[1] == 0)
        return qRgb(hsl[2], hsl[2], hsl[2]);
    const double hue = hsl[0] / kHslHueSteps;
    const double saturation = hsl[1] / 255.0;
    const double lightness = hsl[2] / 255.0;
    const double high =
        lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    return roundedRgb(hueChannel(low, high, hue + 1.0 / 3) * 255, hueChannel(low, high, hue) * 255,
                      hueChannel(low, high, hue - 1.0 / 3) * 255);
}

ColorTriple RGBToHSV(QRgb pixel)
{
    const int red = qRed(pixel);
    const int green = qGreen(pixel);
    const int blue = qBlue(pixel);
    const auto [low, high] = std::minmax({red, green, blue});
    const int spread = high - low;
    if (spread == 0)
        return {0, 0, high};

    int hue = (red - green) * 60 / spread + 240;
    if (red == high)
        hue = (green - blue) * 60 / spread;
    else if (green == high)
        hue = (blue - red) * 60 / spread + 120;
    return {hue < 0 ? hue + 360 : hue, spread * 255 / high, high};
}

QRgb HSVToRGB(const ColorTriple& hsv)
{
    const auto [anyHue, saturation, value] = hsv;
    // A filter with large weights can leave a hue that is several turns out.
    const int hue = (anyHue % 360 + 360) % 360;
    const int within = hue % 60;
    const int low = value - value * saturation / 255;
    // 15300 is 255 * 60, which undoes the scales of saturation and of the position in the sector
    // at once: hue 90, saturation 255 and value 200 give 200 - 30 * 200 * 255 / 15300 = 100, and
    // so the pixel (100, 200, 0).
    const int falling = value - within * value * saturation / 15300;
    const int rising = value - value * saturation * (60 - within) / 15300;
    const QRgb sectors[] = {qRgb(value, rising, low),  qRgb(falling, value, low), qRgb(low, value, rising),
                            qRgb(low, falling, value), qRgb(rising, low, value),  qRgb(value, low, falling)};
    return sectors[hue / 60];
}

int GammaLevel(int level, double gamma)
{
    if (level <= 0)
        return 0;
    const double result = std::exp(std::log(std::min(level, 255) / 255.0) * gamma) * 255 + 0.5;
    // Compared before the cast, so a result too large for an int still ends as 255.
    return result < 255 ? static_cast<int>(result) : 255;
}

} // namespace orvand
