#pragma once
// Every parser of our own, with sound inputs to start from. A parser may refuse its input with an
// Error; anything else that goes wrong is a finding.

#include <QByteArrayList>

#include <functional>
#include <vector>

namespace orvand {

struct FuzzTarget {
    const char* name;
    std::function<void(const QByteArray&)> parse;
    std::function<QByteArrayList()> seeds;

    /// False when the input was refused.
    bool accepts(const QByteArray& input) const;
};

const std::vector<FuzzTarget>& fuzzTargets();

} // namespace orvand
