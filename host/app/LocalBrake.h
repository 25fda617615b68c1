// A brake on guessing a secret that is checked on this computer alone, where no database keeps the
// count: after each wrong guess the next one must wait twice as long as the one before, up to a few
// minutes. The count lasts as long as the program.
#pragma once

#include <chrono>
#include <functional>

namespace orvand {

class LocalBrake {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit LocalBrake(Clock clock = [] { return std::chrono::steady_clock::now(); });

    /// Whole seconds before the next guess may be checked; 0 when it may be checked now.
    int secondsToWait() const;
    /// Counts a wrong guess, and returns how long the next one must wait.
    int wrongGuess();
    void rightGuess();

private:
    Clock clock_;
    int wrong_ = 0;
    std::chrono::steady_clock::time_point next_;
};

} // namespace orvand
