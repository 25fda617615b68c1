#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

namespace orvand {

// Keeps the seeds sound between runs of scripts/fuzz, and catches the plainest reads past an end.
TEST(Parsers, AcceptTheirSeedsAndSurviveThemCutShort)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        for (const QByteArray& seed : target.seeds()) {
            EXPECT_TRUE(target.accepts(seed)) << target.name;
            for (qsizetype size = 0; size < seed.size(); size += 1 + seed.size() / 200)
                EXPECT_NO_THROW(target.accepts(seed.left(size))) << target.name << " at " << size;
        }
    }
}

} // namespace orvand
