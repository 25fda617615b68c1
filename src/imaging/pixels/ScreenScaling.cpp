/*
 * Shrinks a picture with whole-number weights, first down the columns and then along the rows.
 * spansOf works out for each axis which source pixels a result pixel covers; blendRows folds three
 * source rows into one row of 16-bit channels, and blendColumns folds that row sideways. Other
 * formats and ratios go to QImage's own scaling.
 */
#include "imaging/pixels/ScreenScaling.h"

#include "imaging/pixels/PixelTypes.h"

#include <array>
#include <cstring>
#include <vector>

namespace orvand {
namespace {

/// A pixel of the result covers at most three of the source's. The weights are 256ths.
struct Span {
    int first = 0;
    std::array<quint16, 3> weights{};
};

// Measured in units where a source pixel is `to` long and a result pixel `from`, so that no
// fractions arise. From 4 to 3, index 2 starts at 8: `first` is held at 1 so that three pixels can
// be read, and the weights become 0, 64 and 192. The last weight is the remainder, so the sum is
// exactly 256.
std::vector<Span> spansOf(int from, int to)
{
    std::vector<Span> spans(to);
    for (int index = 0; index < to; ++index) {
        const qint64 start = qint64{index} * from;
        const int first = std::min(int(start / to), from - 3);
        const auto coveredBefore = [&](int pixel) {
            return quint16(std::clamp<qint64>(qint64{first + pixel} * to - start, 0, from) * 256 / from);
        };
        const quint16 one = coveredBefore(1);
        const quint16 two = coveredBefore(2);
        spans[index] = {first, {one, quint16(two - one), quint16(256 - two)}};
    }
    return spans;
}

void blendRows(const QImage& source, Span span, std::vector<quint16>& channels)
{
    const uchar* top = source.constScanLine(span.first);
    const uchar* middle = top + source.bytesPerLine();
    const uchar* bottom = middle + source.bytesPerLine();
    const auto [a, b, c] = span.weights;
    quint16* out = channels.data();
    for (std::size_t i = 0, count = channels.size(); i < count; ++i)
        out[i] = quint16(top[i] * a + middle[i] * b + bottom[i] * c + 128) >> 8;
}

/// A pixel's four channels are weighted at once, each in its own 16 bits of one word.
void blendColumns(const std::vector<quint16>& channels, const std::vector<Span>& spans, quint16* sums)
{
    for (const Span& span : spans) {
        quint64 pixels[3];
        std::memcpy(pixels, channels.data() + 4 * span.first, sizeof pixels);
        // A channel reaches at most 255 * 256 + 128 = 65408, so nothing carries into its
        // neighbour.
        const quint64 sum = pixels[0] * span.weights[0] + pixels[1] * span.weights[1] +
                            pixels[2] * span.weights[2] + 0x0080'0080'0080'0080;
        std::memcpy(sums, &sum, sizeof sum);
        sums += 4;
    }
}

// With `from <= 2 * to` a result pixel touches at most three source pixels, and `from >= 3` keeps
// `from - 3` from going negative. Together they also rule out a `to` of zero.
bool isAtMostHalved(int from, int to)
{
    return from >= 3 && to <= from && from <= 2 * to;
}

} // namespace

QImage scaledForScreen(const QImage& source, QSize size)
{
    if (source.format() != QImage::Format_RGB32 || !isAtMostHalved(source.width(), size.width()) ||
        !isAtMostHalved(source.height(), size.height()))
        return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const std::vector<Span> columns = spansOf(source.width(), size.width());
    std::vector<quint16> channels(4 * source.width());
    std::vector<quint16> sums(4 * size.width());
    QImage result = newPicture(size.width(), size.height());
    for (int y = 0; const Span& row : spansOf(source.height(), size.height())) {
        blendRows(source, row, channels);
        blendColumns(channels, columns, sums.data());
        std::ranges::transform(sums, result.scanLine(y++), [](quint16 sum) { return uchar(sum >> 8); });
    }
    return result;
}

} // namespace orvand
