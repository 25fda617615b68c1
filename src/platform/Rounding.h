#pragma once
// The program's one way from a real value to an integer: halves go to the even neighbour.

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvand {

/// Values beyond the range of int give its limits, and "not a number" gives 0.
inline int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::nearbyint(
        std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

/// The same for values beyond int, such as the levels of 32-bit samples.
inline long long roundHalfEvenLong(double value)
{
    if (std::isnan(value))
        return 0;
    return std::llrint(std::clamp(value, -0x1p62, 0x1p62));
}

} // namespace orvand
