#pragma once
// The limits and defaults of the speech settings, shared by the voices and the page that sets them.

#include <algorithm>

namespace orvand {

struct SpeechRange {
    int least;
    int normal;
    int most;

    /// On the speech service's scale, from -100 through 0 to 100.
    constexpr int percent(int value) const
    {
        const int offset = std::clamp(value, least, most) - normal;
        return 100 * offset / (offset < 0 ? normal - least : most - normal);
    }
};

inline constexpr SpeechRange kSapi4Pitch{50, 100, 200};
inline constexpr SpeechRange kSapi4Speed{50, 150, 350};
inline constexpr SpeechRange kSapi51Rate{-10, 0, 10};

} // namespace orvand
