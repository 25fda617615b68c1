/*
 * Recolours pictures one pixel at a time. Offsets, contrast, gamma, solarizing and stretching
 * become tables of 256 levels that go through mapLevels, with an identity table for a channel left
 * alone. Operations that mix channels, and plain inversion, hand a function of the whole pixel to
 * mapPixels, while CombineBitmaps pairs the rows of two pictures. The per-pixel functions only
 * read what they capture, so several threads can call them at once.
 */
#include "imaging/pixels/PointOperations.h"

#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Rows.h"

#include <vector>

namespace orvand {

namespace {

// Clamps each result to 0..255, so `level` may overshoot.
template <typename Level>
LevelTable tableOf(const Level& level)
{
    LevelTable table;
    for (int value = 0; value < 256; ++value)
        table[value] = static_cast<quint8>(clampByte(level(value)));
    return table;
}

LevelTable offsetTable(int amount)
{
    // At 255 either way the whole table is already white or black, so the limit changes no result
    // but keeps value + step from overflowing.
    return tableOf([step = std::clamp(amount, -255, 255)](int value) { return value + step; });
}

QImage mapChannels(const QImage& source, const LevelTable& table, Channels channels,
                   const TEffectProgress& progress)
{
    const LevelTable same = offsetTable(0);
    return mapLevels(source, channels.first ? table : same, channels.second ? table : same,
                     channels.third ? table : same, progress);
}

// Expects levels from 0 to 255 and returns one. The product is not scaled back: 10 * 20 gives 200,
// while 20 * 20 is cut to 255. The quotient is whole, so 200 / 60 gives 3.
int combine(int a, int b, CombineMode mode)
{
    switch (mode) {
    case CombineMode::Add:
        return std::min(a + b, 255);
    case CombineMode::Subtract:
        return std::max(a - b, 0);
    case CombineMode::Multiply:
        return std::min(a * b, 255);
    case CombineMode::Divide:
        return b == 0 ? a : a / b;
    case CombineMode::Darkest:
        return std::min(a, b);
    case CombineMode::Lightest:
        return std::max(a, b);
    case CombineMode::Difference:
        return std::abs(a - b);
    case CombineMode::BinaryOr:
        return a | b;
    case CombineMode::BinaryAnd:
        return a & b;
    case CombineMode::Average:
        return (a + b) / 2;
    case CombineMode::None:
        break;
    }
    return a;
}

} // namespace

QImage mapLevels(const QImage& source, const LevelTable& red, const LevelTable& green, const LevelTable& blue,
                 const TEffectProgress& progress)
{
    // Entries that are already in place within a pixel leave three loads and two ORs per pixel.
    std::array<QRgb, 256> reds;
    std::array<QRgb, 256> greens;
    std::array<QRgb, 256> blues;
    for (int value = 0; value < 256; ++value) {
        // qRgb sets the alpha byte in every entry, so OR-ing the entries joins the channels into
        // an opaque pixel.
        reds[value] = qRgb(red[value], 0, 0);
        greens[value] = qRgb(0, green[value], 0);
        blues[value] = qRgb(0, 0, blue[value]);
    }
    // A picture large enough to spread over threads is worth a table of green and blue together, which
    // leaves two loads a pixel.
    const QImage input = to24Bit(source);
    if (qint64(input.width()) * input.height() < (1 << 20)) {
        return mapPixels(input, progress, [&](QRgb pixel) {
            return reds[qRed(pixel)] | greens[qGreen(pixel)] | blues[qBlue(pixel)];
        });
    }
    // Indexed by the low 16 bits of a pixel, green above blue: green 2 and blue 3 are entry 0x0203
    // = 515. The empty progress keeps the building of the table out of the report.
    std::vector<QRgb> greenBlue(1 << 16);
    forEachRowBand({256, 256}, {}, [&](int first, int end) {
        for (int g = first; g < end; ++g)
            for (int b = 0; b < 256; ++b)
                greenBlue[g << 8 | b] = 0xFF000000U | greens[g] | blues[b];
    });
    return mapPixels(input, progress,
                     [&](QRgb pixel) { return reds[qRed(pixel)] | greenBlue[pixel & 0xFFFF]; });
}

QImage CombineBitmaps(const QImage& a, const QImage& b, CombineMode mode, const TEffectProgress& progress)
{
    if (a.isNull())
        return {};
    const QImage first = to24Bit(a);
    QImage second;
    if (b.isNull()) {
        // With white as the partner, BinaryAnd keeps `a` and Difference inverts it.
        second = MatchBitmapFormat(first);
        second.fill(Qt::white);
    } else {
        // By default scaled ignores the aspect ratio, so the result has exactly the size of `a`;
        // reading both pictures row by row relies on that.
        second = to24Bit(b).scaled(a.size());
    }
    return buildRows(a.size(), QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        const QRgb* row = pixelRow(first, y);
        std::transform(row, row + first.width(), pixelRow(second, y), out, [mode](QRgb p, QRgb q) {
            return qRgb(combine(qRed(p), qRed(q), mode), combine(qGreen(p), qGreen(q), mode),
                        combine(qBlue(p), qBlue(q), mode));
        });
    });
}

QImage SwapPlanesBitmap(const QImage& source, TSwapPlanes mode, const TEffectProgress& progress)
{
    return mapPixels(source, progress, [mode](QRgb pixel) {
        int red = qRed(pixel);
        int green = qGreen(pixel);
        int blue = qBlue(pixel);
        if (mode == TSwapPlanes::swapRedBlue)
            std::swap(red, blue);
        else if (mode == TSwapPlanes::swapRedGreen)
            std::swap(red, green);
        else if (mode == TSwapPlanes::swapBlueGreen)
            std::swap(blue, green);
        return qRgb(red, green, blue);
    });
}

QImage GrayscaleBitmap(const QImage& source, const TEffectProgress& progress)
{
    return mapPixels(source, progress, [](QRgb pixel) {
        const int level = Lightness(pixel);
        return qRgb(level, level, level);
    });
}

QImage SolarizeBitmap(const QImage& source, int threshold, const TEffectProgress& progress)
{
    // A threshold of 128 turns 200 into 55 and keeps 100; 0 inverts everything, and 256 or more
    // changes nothing.
    const auto level = [threshold](int value) { return value >= threshold ? 255 - value : value; };
    return mapChannels(source, tableOf(level), {}, progress);
}

QImage InvertBitmap(const QImage& source, const TEffectProgress& progress)
{
    // Flipping all eight bits of a level gives 255 minus it, so 200 becomes 55; the mask leaves
    // the alpha byte alone.
    return mapPixels(source, progress, [](QRgb pixel) { return pixel ^ 0xFFFFFFU; });
}

QImage BrightnessBitmap(const QImage& source, int amount, Channels channels, const TEffectProgress& progress)
{
    return mapChannels(source, offsetTable(amount), channels, progress);
}

QImage ContrastBitmap(const QImage& source, int amount, Channels channels, const TEffectProgress& progress)
{
    const auto level = [amount](int value) {
        // The step grows with the distance from the middle: an amount of 128 takes 200 to 236 and
        // 100 to 86, while -256 brings both to 128. The product is 64-bit so that a large amount
        // cannot overflow it.
        const auto step = static_cast<int>(qint64{amount} * std::abs(128 - value) / 256);
        return value < 127 ? value - step : value + step;
    };
    return mapChannels(source, tableOf(level), channels, progress);
}

QImage ShiftHSLBitmap(const QImage& source, int hue, int saturation, int lightness,
                      const TEffectProgress& progress)
{
    return mapPixels(source, progress, [=](QRgb pixel) {
        const ColorTriple hsl = RGBToHSL(pixel);
        return HSLToRGB(
            {wrapHue(hsl[0] + hue), clampByte(hsl[1] + saturation), clampByte(hsl[2] + lightness)});
    });
}

QImage OffsetRGBBitmap(const QImage& source, int red, int green, int blue, const TEffectProgress& progress)
{
    return mapLevels(source, offsetTable(red), offsetTable(green), offsetTable(blue), progress);
}

QImage GammaBitmap(const QImage& source, double gamma, const TEffectProgress& progress)
{
    return mapChannels(source, tableOf([gamma](int value) { return GammaLevel(value, gamma); }), {},
                       progress);
}

QImage AutoContrast(const QImage& source)
{
    const QImage input = to24Bit(source);
    // Starting the wrong way round lets the first pixel set both ends. An empty picture leaves the
    // range at -255, which stretch treats as flat.
    ColorTriple low{255, 255, 255};
    ColorTriple high{0, 0, 0};
    for (int y = 0; y < input.height(); ++y) {
        const QRgb* row = pixelRow(input, y);
        for (int x = 0, width = input.width(); x < width; ++x) {
            const ColorTriple pixel{qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            for (int channel = 0; channel < 3; ++channel) {
                low[channel] = std::min(low[channel], pixel[channel]);
                high[channel] = std::max(high[channel], pixel[channel]);
            }
        }
    }
    // Integer division, because a real factor can leave the brightest value at 254.
    const auto stretch = [&](int channel) {
        // In a channel from 50 to 200, 50 goes to 0, 200 to 255 and 125 to 75 * 255 / 150 = 127. A
        // flat channel keeps its levels, which also avoids dividing by 0.
        const int range = high[channel] - low[channel];
        return tableOf([&](int value) { return range > 0 ? (value - low[channel]) * 255 / range : value; });
    };
    return mapLevels(input, stretch(0), stretch(1), stretch(2));
}

QImage InvertBitmap32(const QImage& source)
{
    if (source.format() != QImage::Format_ARGB32)
        return InvertBitmap(source);
    QImage result = source;
    // The copy shares its pixels with `source` until invertPixels detaches it, so the caller's
    // picture stays as it was.
    result.invertPixels(QImage::InvertRgba);
    return result;
}

} // namespace orvand
