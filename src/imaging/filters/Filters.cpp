#include "imaging/filters/Filters.h"

#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Rows.h"
#include "platform/Rounding.h"

#include <bit>
#include <cstring>
#include <limits>
#include <optional>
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
        qint64 largestWeighed = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (const qint32 weight = filter.Matrix[matrixIndex(dy, dx)]) {
                    taps.push_back({dy, dx, weight});
                    largestWeighed += 255 * std::abs(qint64{weight});
                }
            }
        }
        // Taps of one weight are added up first and weighed once. The sums are of whole numbers that
        // doubles hold exactly, so their order changes no result.
        std::ranges::stable_sort(taps, {}, &Tap::weight);
        for (const Tap& tap : taps) {
            if (weights.empty() || weights.back().weight != tap.weight)
                weights.push_back({tap.weight, 0});
            ++weights.back().taps;
        }
        constexpr qint64 kShortest = std::numeric_limits<qint16>::max();
        fitsShort = largestWeighed + std::abs(qint64{filter.Bias}) <= kShortest;
        // Dividing by a power of two is exact in doubles, so shifting the sum, with the bias scaled up
        // to it, truncates to the same byte; a negative result is clamped to zero either way.
        const qint64 divisor = filter.Divisor;
        if (divisor > 0 && (divisor & (divisor - 1)) == 0 &&
            largestWeighed + std::abs(qint64{filter.Bias}) * divisor <= kShortest) {
            shift = std::countr_zero(static_cast<quint64>(divisor));
            scaledBias = static_cast<qint16>(filter.Bias * divisor);
        }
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
    /// Set where the division is a shift of short sums.
    std::optional<int> shift;
    qint16 scaledBias = 0;
    std::vector<Tap> taps;
    /// The runs of equal weights in `taps`.
    struct Weight {
        qint32 weight;
        int taps;
    };
    std::vector<Weight> weights;
};

/// The bytes that a tap weighs for the current row.
struct RowTap {
    const uchar* values;
};

/// The sum of one byte over every tap, for the general case and the ends of a run.
template <typename Sum>
Sum weighedSum(const Kernel& kernel, std::span<const RowTap> taps, int i)
{
    Sum sum = 0;
    const RowTap* tap = taps.data();
    for (const auto [weight, tapCount] : kernel.weights) {
        Sum part = 0;
        for (const RowTap* end = tap + tapCount; tap != end; ++tap)
            part = static_cast<Sum>(part + tap->values[i]);
        sum = static_cast<Sum>(sum + static_cast<Sum>(weight) * part);
    }
    return sum;
}

using Shorts = qint16 __attribute__((vector_size(32)));
using Bytes = quint8 __attribute__((vector_size(16)));

/// Adds 16 bytes to `sums`; a function returning the vector would change its calling convention
/// between the two builds of the loop.
[[gnu::always_inline]] inline void addBytes(Shorts& sums, const uchar* bytes)
{
    Bytes loaded;
    std::memcpy(&loaded, bytes, sizeof loaded);
    sums += __builtin_convertvector(loaded, Shorts);
}

/// Away from the left and right edges all channels are alike, so a row is just a run of bytes, weighed
/// in short integers 32 at a time, with the sums held in registers while every tap is added.
/// `finish(sums, out, count)` turns `count` weighed sums into their bytes.
template <typename Finish>
[[gnu::always_inline]] inline void convolveShorts(const Kernel& kernel, std::span<const RowTap> taps,
                                                  const Finish& finish, int count, uchar* out)
{
    constexpr int kBlock = 2 * sizeof(Shorts) / sizeof(qint16);
    int start = 0;
    for (; start + kBlock <= count; start += kBlock) {
        Shorts low{};
        Shorts high{};
        const RowTap* tap = taps.data();
        for (const auto [weight, tapCount] : kernel.weights) {
            Shorts partLow{};
            Shorts partHigh{};
            for (const RowTap* end = tap + tapCount; tap != end; ++tap) {
                addBytes(partLow, tap->values + start);
                addBytes(partHigh, tap->values + start + kBlock / 2);
            }
            low += partLow * static_cast<qint16>(weight);
            high += partHigh * static_cast<qint16>(weight);
        }
        finish(low, out + start);
        finish(high, out + start + kBlock / 2);
    }
    for (; start < count; ++start) {
        const Shorts sum{weighedSum<qint16>(kernel, taps, start)};
        uchar bytes[sizeof(Shorts) / sizeof(qint16)];
        finish(sum, bytes);
        out[start] = bytes[0];
    }
}

ORVAND_WIDE_LOOP void convolveRun(const Kernel& kernel, std::span<const RowTap> taps, int count, uchar* out)
{
    // Doubles hold the sums of any weights exactly; short integers are several times as fast, and a
    // shift in place of the division lets the whole run stay in them.
    const double bias = kernel.bias;
    const double factor = kernel.factor;
    if (kernel.shift) {
        const qint16 scaledBias = kernel.scaledBias;
        const int shift = *kernel.shift;
        convolveShorts(
            kernel, taps,
            [=](const Shorts& sums, uchar* bytes) {
                Shorts results = (sums + scaledBias) >> shift;
                results = results < 0 ? 0 : results;
                results = results > 255 ? 255 : results;
                const Bytes packed = __builtin_convertvector(results, Bytes);
                std::memcpy(bytes, &packed, sizeof packed);
            },
            count, out);
    } else if (kernel.fitsShort) {
        convolveShorts(
            kernel, taps,
            [=](const Shorts& sums, uchar* bytes) {
                for (std::size_t i = 0; i < sizeof(Shorts) / sizeof(qint16); ++i)
                    bytes[i] = static_cast<uchar>(clampByte(static_cast<int>(bias + sums[i] * factor)));
            },
            count, out);
    } else {
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<uchar>(truncatedByte(bias + weighedSum<double>(kernel, taps, i) * factor));
    }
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
        for (const Tap& tap : kernel.taps) {
            const uchar* row = input.constScanLine(windowIndex(y, tap.dy, kernel.radius, input.height()));
            taps.push_back({row + 4 * std::clamp(innerStart + tap.dx, 0, width)});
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
