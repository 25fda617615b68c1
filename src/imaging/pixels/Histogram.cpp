/*
 * Counts how often each of the 256 levels occurs and derives percentiles, statistics and a chart
 * from these counts alone. GetHistogram fills the bins through forEachPixel, which reads rows as
 * 32-bit pixels and so needs a picture already in that form; CountColors converts for itself. The
 * queries go through the bins afresh, so more pixels may be counted between them. GreyStretch
 * takes its range from the caller and turns it into a level table for mapLevels.
 */
#include "imaging/pixels/Histogram.h"

#include "imaging/GraphicErrors.h"
#include "imaging/pixels/Colors.h"
#include "imaging/pixels/PointOperations.h"
#include "imaging/pixels/Rows.h"
#include "platform/Rounding.h"

#include <QPainter>

#include <numeric>
#include <vector>

namespace orvand {

namespace {

int planeValue(HistogramPlane plane, QRgb pixel)
{
    switch (plane) {
    case HistogramPlane::Red:
        return qRed(pixel);
    case HistogramPlane::Green:
        return qGreen(pixel);
    case HistogramPlane::Blue:
        return qBlue(pixel);
    case HistogramPlane::Largest:
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    case HistogramPlane::Mean:
        return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
    }
    return 0;
}

template <typename Visit>
void forEachPixel(const QImage& picture, const Visit& visit)
{
    for (int y = 0; y < picture.height(); ++y)
        std::for_each_n(pixelRow(picture, y), picture.width(), visit);
}

} // namespace

qint64 THistogram::Count() const
{
    return std::reduce(bins_.begin(), bins_.end());
}

int THistogram::GetPercentileLevel(double percentile) const
{
    const auto count = static_cast<double>(Count());
    qint64 reached = 0;
    for (int level = 0; level < 254; ++level) {
        reached += bins_[level];
        // An empty histogram would divide by zero; it falls through to 254 instead. With 10 counts
        // at level 5 and 90 at 200, percentile 10 gives 5 and 11 gives 200.
        if (count > 0 && reached / count >= percentile / 100)
            return level;
    }
    return 254;
}

HistogramStatistics THistogram::GetStatistics() const
{
    // An empty histogram keeps Minimum 255 above Maximum 0, which tells it from a filled one.
    HistogramStatistics result{.N = Count(), .Mean = NAN, .StandardDeviation = NAN};
    if (result.N == 0)
        return result;
    qint64 reached = 0;
    for (int level = 0; level < 256; ++level) {
        if (bins_[level] == 0)
            continue;
        result.Minimum = std::min(result.Minimum, level);
        result.Maximum = level;
        reached += bins_[level];
        // N / 2 is a whole number: one pixel each at 10 and 20 gives the median 10.
        if (reached >= result.N / 2)
            result.Median = std::min(result.Median, level);
    }
    // The lowest level wins a tie.
    result.Mode = static_cast<int>(std::ranges::max_element(bins_) - bins_.begin());

    const auto count = static_cast<double>(result.N);
    const auto moment = [&](double about, int power) {
        double sum = 0;
        for (int level = 0; level < 256; ++level)
            sum += std::pow(level - about, power) * bins_[level];
        return sum / count;
    };
    result.Mean = moment(0, 1);
    if (result.N < 2)
        return result;
    const double variance = moment(result.Mean, 2);
    // `moment` divides by N; the factor turns that into the N - 1 form for a sample, 7.07 rather
    // than 5 for one pixel each at 10 and 20.
    result.StandardDeviation = std::sqrt(variance * count / (count - 1));
    result.Skewness = variance == 0 ? NAN : moment(result.Mean, 3) / std::pow(variance, 1.5);
    result.Kurtosis = variance == 0 ? 0 : moment(result.Mean, 4) / (variance * variance);
    return result;
}

void THistogram::Draw(QPainter& painter, QSize size) const
{
    const qint64 largest = std::ranges::max(bins_);
    if (largest <= 0)
        return;
    const int width = size.width();
    const int height = size.height();
    const double scale = width / 256.0;
    const auto column = [&](int x, int length, const QColor& colour) {
        painter.fillRect(x, height - length, 1, length, colour);
    };
    for (int x = 0; x < width; ++x) {
        // Capped because rounding can overshoot: at width 512 the last column gives 255.5, which
        // rounds to 256.
        const int level = std::min(roundHalfEven(x / scale), 255);
        column(x, roundHalfEven(static_cast<double>(bins_[level]) * height / largest),
               QColor(level, level, level));
    }
    for (int tick = 0; tick <= 25; ++tick)
        column(roundHalfEven(10 * tick * scale), tick % 5 == 0 ? 8 : 4, Qt::red);
    for (int line = 1; line <= 4; ++line)
        painter.fillRect(0, line * height / 5, width, 1, Qt::red);

    painter.setPen(Qt::red);
    painter.drawText(QRect(2, 2, width, height), Qt::AlignTop, QString("Max = %1").arg(largest));
    const QRect aboveTicks(0, 0, width, height - 8);
    painter.drawText(aboveTicks, Qt::AlignBottom | Qt::AlignLeft, "0");
    // The flag makes the trailing space count, which keeps the label off the right edge.
    painter.drawText(aboveTicks, Qt::AlignBottom | Qt::AlignRight | Qt::TextIncludeTrailingSpaces, "250 ");
}

THistogram GetHistogram(HistogramPlane plane, const QImage& picture)
{
    if (picture.format() != QImage::Format_RGB32)
        throw EHistogramError("GetHistogram:  Bitmap must be 24-bit.");
    THistogram histogram;
    forEachPixel(picture, [&](QRgb pixel) { histogram.Increment(planeValue(plane, pixel)); });
    return histogram;
}

int CountColors(const QImage& picture)
{
    // One bit for each of the 2^24 colours, 2 MB in all; the mask removes alpha, which would
    // otherwise index far outside.
    std::vector<bool> seen(RGB_MASK + 1);
    int count = 0;
    forEachPixel(to24Bit(picture), [&](QRgb pixel) {
        if (!seen[pixel & RGB_MASK]) {
            seen[pixel & RGB_MASK] = true;
            ++count;
        }
    });
    return count;
}

QImage weightedGrey(const QImage& picture)
{
    return mapPixels(picture, {}, [](QRgb pixel) {
        const int level = GrayValue(pixel);
        return qRgb(level, level, level);
    });
}

QImage GreyStretch::StretchBitmap(const QImage& grey, const TEffectProgress& progress) const
{
    const int range = right - left;
    const int extra = roundHalfEven((255 - range) * strength);
    // Levels 50 to 150 at strength 1 give range 100, extra 155 and factor 2.55, so 50 maps to 0
    // and 150 to 255. An empty range keeps factor 1 instead of dividing by zero.
    const double factor = range == 0 ? 1 : static_cast<double>(range + extra) / range;
    LevelTable levels;
    for (int level = 0; level < 256; ++level)
        levels[level] = clampByte(roundHalfEven(factor * (level - left)));
    return mapLevels(grey, levels, levels, levels, progress);
}

} // namespace orvand
