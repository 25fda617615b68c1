/*
 * Keeps a count of wrong guesses and the moment before which the next may be checked; callers must
 * ask secondsToWait() themselves.
 */
#include "host/app/LocalBrake.h"

#include <algorithm>

namespace orvand {

namespace {

constexpr int kFirstWait = 5;
constexpr int kLongestWait = 300;

} // namespace

LocalBrake::LocalBrake(Clock clock) : clock_(std::move(clock)), next_(clock_()) {}

int LocalBrake::secondsToWait() const
{
    const auto left = next_ - clock_();
    return left.count() <= 0 ? 0 : int(std::chrono::ceil<std::chrono::seconds>(left).count());
}

int LocalBrake::wrongGuess()
{
    ++wrong_;
    // The first wrong guess costs 5 seconds, the fourth 40, the seventh min(300, 320) = 300;
    // beyond that the shift is skipped, so it cannot overflow.
    const int wait = wrong_ > 7 ? kLongestWait : std::min(kLongestWait, kFirstWait << (wrong_ - 1));
    next_ = clock_() + std::chrono::seconds(wait);
    return wait;
}

void LocalBrake::rightGuess()
{
    wrong_ = 0;
    next_ = clock_();
}

} // namespace orvand
