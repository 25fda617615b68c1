#pragma once
// Runs convolution, rank and multipass filters. All give 24-bit pictures; a filter or a size that
// selects nothing gives the picture unchanged.

#include "imaging/filters/FilterTypes.h"

namespace orvand {

enum class ColorType { RGB, HSV, HSL };

struct FilterOptions {
    ColorType colorType = ColorType::RGB;
    Channels channels;
};

/// Which pixel of a window is taken, by lightness. Middle is only near the median.
enum class RankKind { Middle, Minimum, Maximum };

/// `size` overrides the filter's own unless it is mxDefault.
QImage ApplyFilter(const QImage& source, TGraphicFilter filter, TMatrixSize size = TMatrixSize::mxDefault,
                   FilterOptions options = {}, const TEffectProgress& progress = {});

QImage LinearFilter(const QImage& source, const TGraphicFilter& filter, FilterOptions options = {},
                    const TEffectProgress& progress = {});

/// `size` is 3, 5 or 7.
QImage RankFilter(const QImage& source, RankKind kind, int size, Channels channels = {},
                  const TEffectProgress& progress = {});

/// `passes` is 2 to 4.
QImage ApplyMultiPassFilter(const QImage& source, const TMultiPassFilter& filter, int passes,
                            FilterOptions options = {}, const TEffectProgress& progress = {});

} // namespace orvand
