#pragma once
// How often each of the 256 levels occurs, with statistics and a drawing; and the grey-level
// stretch that is steered by it.

#include "imaging/pixels/PixelTypes.h"

#include <array>

class QPainter;

namespace orvand {

struct HistogramStatistics {
    qint64 N = 0;
    int Minimum = 255;
    int Maximum = 0;
    int Mode = 255;
    int Median = 255;
    // Not a number where too few or too equal values leave them undefined.
    double Mean = 0;
    double StandardDeviation = 0;
    double Skewness = 0;
    double Kurtosis = 0;
};

class THistogram {
public:
    void Clear() { bins_.fill(0); }
    void Increment(quint8 level) { ++bins_[level]; }
    qint64 Count() const;

    /// The first level at which `percentile` percent of the counts are reached; never above 254.
    int GetPercentileLevel(double percentile) const;
    HistogramStatistics GetStatistics() const;
    void Draw(QPainter& painter, QSize size) const;

private:
    std::array<qint64, 256> bins_{};
};

enum class HistogramPlane { Red, Green, Blue, Largest, Mean };

/// Throws EHistogramError unless the picture is 24-bit.
THistogram GetHistogram(HistogramPlane plane, const QImage& picture);

int CountColors(const QImage& picture);

/// Grey weighted as the eye sees it; grey pixels stay as they are.
QImage weightedGrey(const QImage& picture);

/// Maps a range of the levels of a grey picture towards the full range.
struct GreyStretch {
    int left = 0;
    int right = 255;
    double strength = 1; ///< 0 only shifts the levels, 1 fills the full range

    QImage StretchBitmap(const QImage& grey, const TEffectProgress& progress = {}) const;
};

} // namespace orvand
