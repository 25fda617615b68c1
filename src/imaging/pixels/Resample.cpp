/*
 * Scales a picture across, then down. For each axis contributionsFor lists the weighted source
 * positions behind every output position; the pass across applies its lists to groups of rows laid
 * out column by column, the pass down adds up whole rows. Sums are floats, but the picture between
 * the passes is already cut to bytes. Threads write separate rows and share only data that they
 * read.
 */
#include "imaging/pixels/Resample.h"

#include "imaging/pixels/Rows.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
#include <vector>

namespace orvand {

namespace {

float sinc(float x)
{
    const double angle = std::numbers::pi * x;
    return x == 0 ? 1.0F : static_cast<float>(std::sin(angle) / angle);
}

float kernelWeight(ResampleKernel kernel, float x)
{
    // `x` is a distance in source pixels, divided by the spread when shrinking. Each kernel is
    // zero beyond its own radius, from 0.5 for Box to 3 for Lanczos3, so a support of 3 covers
    // them all and a smaller one cuts off the wide ones.
    const float a = std::abs(x);
    switch (kernel) {
    case ResampleKernel::Hermite:
        return a < 1 ? (2 * a - 3) * a * a + 1 : 0;
    case ResampleKernel::Box:
        // Open at one end, so that of two pixels exactly 0.5 away on either side just one counts.
        return x > -0.5F && x <= 0.5F ? 1 : 0;
    case ResampleKernel::Triangle:
        return a < 1 ? 1 - a : 0;
    case ResampleKernel::Bell:
        if (a < 0.5F)
            return 0.75F - a * a;
        return a < 1.5F ? 0.5F * (a - 1.5F) * (a - 1.5F) : 0;
    case ResampleKernel::Spline:
        if (a < 1)
            return 0.5F * a * a * a - a * a + 2.0F / 3;
        return a < 2 ? (2 - a) * (2 - a) * (2 - a) / 6 : 0;
    case ResampleKernel::Lanczos3:
        return a < 3 ? sinc(a) * sinc(a / 3) : 0;
    case ResampleKernel::Mitchell:
        if (a < 1)
            return (7 * a * a * a - 12 * a * a + 16.0F / 3) / 6;
        return a < 2 ? (-7.0F / 3 * a * a * a + 12 * a * a - 20 * a + 32.0F / 3) / 6 : 0;
    }
    return 0;
}

struct Contribution {
    int index;
    float weight;
};

using Contributions = std::vector<Contribution>;

int mirroredIndex(int index, int size)
{
    // Reflects positions beyond an edge: with size 5, -1 reads 1 and 6 reads 3. In a picture
    // smaller than the kernel one reflection may not be enough, and the clamp catches the rest.
    if (index < 0)
        index = -index;
    if (index >= size)
        index = 2 * size - 1 - index;
    return std::clamp(index, 0, size - 1);
}

/// For each of `to` output positions, the source positions that make it, with weights that sum to 1.
std::vector<Contributions> contributionsFor(int from, int to, ResampleKernel kernel, float support)
{
    const bool single = from == 1 || to == 1;
    // Lays the end pixels on each other: 5 to 3 gives 2 / 4 = 0.5, so output 1 centres on source
    // 2. With a side of one pixel that would be 0 or a division by 0, hence the plain ratio.
    const float scale = single ? static_cast<float>(to) / from : static_cast<float>(to - 1) / (from - 1);
    // Shrinking widens the kernel, so that the source pixels between two centres count too.
    const float spread = scale < 1 ? 1 / scale : 1;
    const float reach = support * spread;
    std::vector<Contributions> all(to);
    for (int position = 0; position < to; ++position) {
        const float centre = to == 1 ? (from - 1) / 2.0F : position / scale;
        Contributions& list = all[position];
        double total = 0;
        const auto last = static_cast<int>(std::ceil(centre + reach));
        for (auto index = static_cast<int>(std::floor(centre - reach)); index <= last; ++index) {
            if (const float weight = kernelWeight(kernel, (centre - index) / spread); weight != 0) {
                list.push_back({mirroredIndex(index, from), weight});
                total += weight;
            }
        }
        // Sampled weights need not sum to 1, and without this a flat area would change its level.
        // A mirrored position can be listed twice; both entries count.
        for (Contribution& each : list)
            each.weight = static_cast<float>(each.weight / total);
    }
    return all;
}

// Sums are truncated, and the rounding of the weights must not take a flat 128 down to 127.
constexpr float kRoundingAllowance = 1.0F / 256;

ORVAND_WIDE_LOOP void truncateToBytes(const float* sums, int count, uchar* __restrict out)
{
    // Lanczos3 and Mitchell have negative weights, so sums near a hard edge can leave 0..255.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uchar>(clampByte(static_cast<int>(sums[i] + kRoundingAllowance)));
}

// The horizontal pass filters this many rows at once, so that one weight serves a whole vector.
constexpr int kRowsAtOnce = 8;
// The four bytes of a pixel are filtered alike, so their order does not matter.
constexpr int kLanes = 4 * kRowsAtOnce;

/// `columns` holds, column after column, the pixels of all the rows.
ORVAND_WIDE_LOOP void filterColumns(const uchar* columns, const std::vector<Contributions>& lists, float* out)
{
    for (const Contributions& list : lists) {
        float sums[kLanes] = {};
        for (const auto [index, weight] : list) {
            const uchar* values = columns + index * kLanes;
#pragma GCC unroll 1
            for (int lane = 0; lane < kLanes; ++lane)
                sums[lane] += weight * values[lane];
        }
        out = std::copy_n(sums, kLanes, out);
    }
}

QImage resampleAcross(const QImage& input, const std::vector<Contributions>& lists,
                      const TEffectProgress& progress)
{
    const auto width = static_cast<int>(lists.size());
    const int inputWidth = input.width();
    QImage result = newPicture(width, input.height());
    const PixelRows rows(result);
    // One row here stands for a group of eight picture rows and is as wide as the pixels it
    // handles, so that bands are sized by work. The height rounds up: 20 rows make 3 groups, the
    // last with 4.
    const QSize groups(std::max(width, inputWidth) * kRowsAtOnce,
                       (input.height() + kRowsAtOnce - 1) / kRowsAtOnce);
    forEachRowBand(groups, progress, [&](int firstGroup, int endGroup) {
        std::vector<QRgb> columns(inputWidth * kRowsAtOnce);
        std::vector<float> sums(width * kLanes);
        std::vector<QRgb> filtered(width * kRowsAtOnce);
        for (int top = firstGroup * kRowsAtOnce; top < endGroup * kRowsAtOnce; top += kRowsAtOnce) {
            // A short last group leaves stale pixels in the unused rows of `columns`; they are
            // filtered too, but not copied out.
            const int count = std::min(kRowsAtOnce, input.height() - top);
            for (int row = 0; row < count; ++row) {
                const QRgb* in = pixelRow(input, top + row);
                for (int x = 0; x < inputWidth; ++x)
                    columns[x * kRowsAtOnce + row] = in[x];
            }
            filterColumns(reinterpret_cast<const uchar*>(columns.data()), lists, sums.data());
            truncateToBytes(sums.data(), width * kLanes, reinterpret_cast<uchar*>(filtered.data()));
            for (int row = 0; row < count; ++row) {
                QRgb* out = rows[top + row];
                for (int x = 0; x < width; ++x)
                    out[x] = filtered[x * kRowsAtOnce + row];
            }
        }
    });
    return result;
}

ORVAND_WIDE_LOOP void addWeighted(const uchar* values, float weight, int count, float* __restrict sums)
{
    for (int i = 0; i < count; ++i)
        sums[i] += weight * values[i];
}

} // namespace

QImage ResampleBitmap(const QImage& source, int width, int height, ResampleKernel kernel, float support,
                      const TEffectProgress& progress)
{
    if (source.isNull())
        return {};
    // Allocated before the weights, so that an impossible size throws before contributionsFor
    // makes a vector of that length.
    QImage result = newPicture(width, height);
    // Both passes report to `progress`, so it starts over for the second.
    const QImage narrowed =
        resampleAcross(to24Bit(source), contributionsFor(source.width(), width, kernel, support), progress);

    const std::vector<Contributions> lists = contributionsFor(source.height(), height, kernel, support);
    const PixelRows rows(result);
    forEachRowBand(result.size(), progress, [&](int first, int end) {
        std::vector<float> sums(4 * width);
        for (int y = first; y < end; ++y) {
            std::ranges::fill(sums, 0.0F);
            for (const auto [index, weight] : lists[y])
                addWeighted(narrowed.constScanLine(index), weight, 4 * width, sums.data());
            QRgb* out = rows[y];
            truncateToBytes(sums.data(), 4 * width, reinterpret_cast<uchar*>(out));
            // The fourth byte was filtered like a colour and may fall short of 255, so it is set
            // again.
            std::transform(out, out + width, out, [](QRgb pixel) { return pixel | 0xFF000000U; });
        }
    });
    return result;
}

} // namespace orvand
