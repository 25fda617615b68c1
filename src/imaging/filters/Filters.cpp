#include "imaging/filters/Filters.h"

#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Rows.h"
#include "platform/Rounding.h"

#include <limits>
#include <span>
#include <vector>

namespace orvand {

namespace {

/// Near an edge the offset is mirrored, starting one pixel before the window would leave the picture.
int windowIndex(int position, int offset, int radius, int size)
{
    const bool mirror = offset < 0 ? position <= radius : position >= size - 1 - radius;
    return std::clamp(mirror ? position - offset : position + offset, 0, size - 1);
}

QRgb maskOf(Channels channels)
{
    return qRgba(channels.first ? 255 : 0, channels.second ? 255 : 0, channels.third ? 255 : 0, 0);
}

QRgb masked(QRgb changed, QRgb original, QRgb mask)
{
    return (changed & mask) | (original & ~mask);
}

int truncatedByte(double value)
{
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

struct Tap {
    int dy;
    int dx;
    qint32 weight;
};

/// A linear filter without its zero weights.
struct Kernel {
    explicit Kernel(const TGraphicFilter& filter)
        : radius(radiusOf(filter.MatrixSize)), bias(filter.Bias), factor(1.0 / filter.Divisor)
    {
        qint64 largestSum = std::abs(qint64{filter.Bias});
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (const qint32 weight = filter.Matrix[matrixIndex(dy, dx)]) {
                    taps.push_back({dy, dx, weight});
                    largestSum += 255 * std::abs(qint64{weight});
                }
            }
        }
        fitsShort = largestSum <= std::numeric_limits<qint16>::max();
    }

    /// The three results at one pixel, for the values that `valuesAt(x, y)` gives.
    template <typename ValuesAt>
    std::array<double, 3> resultsAt(int x, int y, QSize size, const ValuesAt& valuesAt) const
    {
        std::array<double, 3> results{};
        for (const auto [dy, dx, weight] : taps) {
            const ColorTriple values =
                valuesAt(windowIndex(x, dx, radius, size.width()), windowIndex(y, dy, radius, size.height()));
            for (int channel = 0; channel < 3; ++channel)
                results[channel] += static_cast<double>(weight) * values[channel];
        }
        for (double& result : results)
            result = bias + result * factor;
        return results;
    }

    int radius;
    double bias;
    double factor;
    bool fitsShort = false;
    std::vector<Tap> taps;
};

/// A tap with the bytes that it weighs for the current row.
struct RowTap {
    const uchar* values;
    qint32 weight;
};

/// Away from the left and right edges all channels are alike, so a row is just a run of bytes.
template <typename Sum>
[[gnu::always_inline]] inline void convolveBytes(std::span<const RowTap> taps, double bias, double factor,
                                                 int count, uchar* out)
{
    constexpr int kChunk = 1024;
    for (int start = 0; start < count; start += kChunk) {
        const int length = std::min(kChunk, count - start);
        Sum sums[kChunk] = {};
        for (const auto [values, weight] : taps) {
            for (int i = 0; i < length; ++i)
                sums[i] += static_cast<Sum>(static_cast<Sum>(weight) * values[start + i]);
        }
        for (int i = 0; i < length; ++i) {
            const double result = bias + sums[i] * factor;
            out[start + i] =
                std::is_integral_v<Sum> ? clampByte(static_cast<int>(result)) : truncatedByte(result);
        }
    }
}

ORVAND_WIDE_LOOP void convolveRun(const Kernel& kernel, std::span<const RowTap> taps, int count, uchar* out)
{
    // Doubles hold the sums of any weights exactly; short integers are several times as fast.
    if (kernel.fitsShort)
        convolveBytes<qint16>(taps, kernel.bias, kernel.factor, count, out);
    else
        convolveBytes<double>(taps, kernel.bias, kernel.factor, count, out);
}

QImage convolveRgb(const QImage& input, const Kernel& kernel, Channels channels,
                   const TEffectProgress& progress)
{
    const int width = input.width();
    const int innerStart = std::min(kernel.radius + 1, width);
    const int innerEnd = std::max(innerStart, width - 1 - kernel.radius);
    const auto valuesAt = [&](int x, int y) {
        const QRgb pixel = pixelRow(input, y)[x];
        return ColorTriple{qRed(pixel), qGreen(pixel), qBlue(pixel)};
    };
    return buildRows(input.size(), QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        std::vector<RowTap> taps;
        for (const auto [dy, dx, weight] : kernel.taps) {
            const uchar* row = input.constScanLine(windowIndex(y, dy, kernel.radius, input.height()));
            taps.push_back({row + 4 * std::clamp(innerStart + dx, 0, width), weight});
        }
        convolveRun(kernel, taps, 4 * (innerEnd - innerStart), reinterpret_cast<uchar*>(out + innerStart));
        for (const auto& [start, end] : {std::pair{0, innerStart}, std::pair{innerEnd, width}}) {
            for (int x = start; x < end; ++x) {
                const auto [red, green, blue] = kernel.resultsAt(x, y, input.size(), valuesAt);
                out[x] = qRgb(truncatedByte(red), truncatedByte(green), truncatedByte(blue));
            }
        }
        std::transform(out, out + width, pixelRow(input, y), out,
                       [mask = maskOf(channels)](QRgb changed, QRgb original) {
                           return masked(changed, original, mask);
                       });
    });
}

QImage convolveHues(const QImage& input, const Kernel& kernel, FilterOptions options,
                    const TEffectProgress& progress)
{
    const bool isHsv = options.colorType == ColorType::HSV;
    const QSize size = input.size();
    const qsizetype width = size.width();
    std::vector<ColorTriple> converted(width * size.height());
    forEachRowBand(size, {}, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::transform(pixelRow(input, y), pixelRow(input, y) + width, &converted[y * width],
                           isHsv ? RGBToHSV : RGBToHSL);
    });
    const auto valuesAt = [&](int x, int y) { return converted[y * width + x]; };
    return buildRows(size, QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        for (int x = 0; x < width; ++x) {
            const std::array<double, 3> results = kernel.resultsAt(x, y, size, valuesAt);
            ColorTriple colour = valuesAt(x, y);
            if (options.channels.first)
                colour[0] = roundHalfEven(wrapHue(results[0]));
            if (options.channels.second)
                colour[1] = truncatedByte(results[1]);
            if (options.channels.third)
                colour[2] = truncatedByte(results[2]);
            out[x] = isHsv ? HSVToRGB(colour) : HSLToRGB(colour);
        }
    });
}

QRgb extremeOf(std::span<const QRgb> window, bool lightest)
{
    QRgb chosen = window[window.size() / 2];
    int bound = lightest ? 0 : 255;
    for (const QRgb pixel : window) {
        if (const int level = Lightness(pixel); lightest ? level > bound : level < bound) {
            bound = level;
            chosen = pixel;
        }
    }
    return chosen;
}

/// Narrows a range around the running choice in a single scan, which is not a true median.
QRgb middleOf(std::span<const QRgb> window)
{
    QRgb chosen = window[window.size() / 2];
    int current = Lightness(chosen);
    int low = 0;
    int high = 255;
    for (const QRgb pixel : window) {
        const int level = Lightness(pixel);
        if (low < level && level < current)
            low = level;
        if (current < level && level < high)
            high = level;
        if (low <= level && level <= high) {
            current = level;
            chosen = pixel;
        }
    }
    return chosen;
}

} // namespace

QImage LinearFilter(const QImage& source, const TGraphicFilter& filter, FilterOptions options,
                    const TEffectProgress& progress)
{
    const QImage input = to24Bit(source);
    if (filter.FilterType != TFilterType::ftLinear || filter.Divisor == 0)
        return input;
    const Kernel kernel(filter);
    return options.colorType == ColorType::RGB ? convolveRgb(input, kernel, options.channels, progress)
                                               : convolveHues(input, kernel, options, progress);
}

QImage RankFilter(const QImage& source, RankKind kind, int size, Channels channels,
                  const TEffectProgress& progress)
{
    const QImage input = to24Bit(source);
    if (size != 3 && size != 5 && size != 7)
        return input;
    const int radius = size / 2;
    const int width = input.width();
    return buildRows(input.size(), QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        std::vector<const QRgb*> rows;
        for (int dy = -radius; dy <= radius; ++dy)
            rows.push_back(pixelRow(input, windowIndex(y, dy, radius, input.height())));
        std::vector<QRgb> window(size * size);
        for (int x = 0; x < width; ++x) {
            auto next = window.begin();
            for (const QRgb* row : rows) {
                for (int dx = -radius; dx <= radius; ++dx)
                    *next++ = row[windowIndex(x, dx, radius, width)];
            }
            const QRgb chosen =
                kind == RankKind::Middle ? middleOf(window) : extremeOf(window, kind == RankKind::Maximum);
            out[x] = masked(chosen, rows[radius][x], maskOf(channels));
        }
    });
}

QImage ApplyFilter(const QImage& source, TGraphicFilter filter, TMatrixSize size, FilterOptions options,
                   const TEffectProgress& progress)
{
    if (filter.FilterType == TFilterType::ftStatic) {
        RankKind kind = RankKind::Middle;
        if (filter.FilterName == kMinimumFilterName)
            kind = RankKind::Minimum;
        else if (filter.FilterName == kMaximumFilterName)
            kind = RankKind::Maximum;
        return RankFilter(source, kind, 2 * radiusOf(size) + 1, options.channels, progress);
    }
    if (size != TMatrixSize::mxDefault)
        filter.MatrixSize = size;
    return LinearFilter(source, filter, options, progress);
}

QImage ApplyMultiPassFilter(const QImage& source, const TMultiPassFilter& filter, int passes,
                            FilterOptions options, const TEffectProgress& progress)
{
    QImage picture = to24Bit(source);
    if (filter.FilterType != TFilterType::ftMultiPass || passes < 2 || passes > 4)
        return picture;
    for (int pass = 0; pass < passes; ++pass) {
        const QImage filtered =
            ApplyFilter(picture, BuiltInFilters().at(filter.Filters[pass].value_or(kNullFilter)),
                        TMatrixSize::mxDefault, options, progress);
        const CombineMode mode = pass == 0 ? CombineMode::None : filter.Modes[pass - 1];
        picture = mode == CombineMode::None ? filtered : CombineBitmaps(picture, filtered, mode, progress);
    }
    return picture;
}

} // namespace orvand
