/*
 * Keeps a registry of named measurements and runs the one that the command line asks for.
 * Benchmark objects at namespace scope enter themselves before main starts; main then calls the
 * stored function and prints our figure, the peer's and their ratio.
 */
#include "bench/Benchmark.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace orvand {

namespace {

std::map<QString, std::function<Figures()>>& benchmarks()
{
    // Created on first use, so it exists whichever file's static objects are built first.
    static std::map<QString, std::function<Figures()>> all;
    return all;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // Needs at least one value. Of nine it takes the fifth; of an even number, the upper of the
    // middle two.
    return values[values.size() / 2];
}

} // namespace

Benchmark::Benchmark(const QString& name, std::function<Figures()> measure)
{
    // emplace keeps the first entry, so a second benchmark of the same name would never run.
    benchmarks().emplace(name, std::move(measure));
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

Figures compareMedians(const std::function<double()>& ours, const std::function<double()>& peer, int rounds)
{
    ours();
    peer();
    std::vector<double> ourTimes;
    std::vector<double> peerTimes;
    for (int round = 0; round < rounds; ++round) {
        ourTimes.push_back(ours());
        peerTimes.push_back(peer());
    }
    return {median(ourTimes), median(peerTimes)};
}

Figures compareTimes(const std::function<void()>& ours, const std::function<void()>& peer, int rounds)
{
    return compareMedians([&] { return millisecondsOf(ours); }, [&] { return millisecondsOf(peer); }, rounds);
}

} // namespace orvand

// Measures the figure named by the argument; without one, lists the names.
int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    for (const auto& [name, measure] : orvand::benchmarks()) {
        if (argc < 2) {
            std::puts(qPrintable(name));
        } else if (name == argv[1]) {
            const auto [ours, peer] = measure();
            std::printf("%s %.2f %.2f %.2f\n", argv[1], ours, peer, ours / peer);
            return 0;
        }
    }
    // An argument that matches no name ends with status 2.
    return argc < 2 ? 0 : 2;
}
