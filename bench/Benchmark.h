#pragma once
// Measures our code against a peer in the same run. A file registers its figures with
//     static const Benchmark lut("pixels.lut", [] { return compareTimes(ours, peer); });

#include <QString>

#include <functional>

namespace orvand {

/// Milliseconds, or megabytes for the memory figures.
struct Figures {
    double ours = 0;
    double peer = 0;
};

class Benchmark {
public:
    Benchmark(const QString& name, std::function<Figures()> measure);
};

double millisecondsOf(const std::function<void()>& work);

/// Medians of `rounds` alternating runs, after one run of each to warm the caches.
/// Each function returns its own time, so that it can leave its preparations out.
Figures compareMedians(const std::function<double()>& ours, const std::function<double()>& peer,
                       int rounds = 9);

/// The same for work that is timed as a whole.
Figures compareTimes(const std::function<void()>& ours, const std::function<void()>& peer, int rounds = 9);

} // namespace orvand
