#include "bench/ArchiveSite.h"
#include "bench/Benchmark.h"
#include "imaging/codecs/PictureFiles.h"

namespace orvand {
namespace {

const Benchmark first("archive.first", [] {
    ArchiveSite site;
    // Each is opened from a third patient, so that both change patients, and neither pays for emptying
    // the large archive.
    const auto opening = [&site](int patient) {
        site.open(ArchiveSite::kSingle);
        return millisecondsOf([&] { site.open(patient); });
    };
    return compareMedians([&] { return opening(ArchiveSite::kLarge); },
                          [&] { return opening(ArchiveSite::kSmall); });
});

const Benchmark all("archive.all", [] {
    ArchiveSite site;
    return compareTimes(
        [&] {
            site.open(ArchiveSite::kLarge);
            site.showAll();
        },
        [&] {
            for (int picture = 1; picture <= ArchiveSite::kLarge; ++picture)
                LoadJpegFile(site.thumbnailFile(ArchiveSite::kLarge, picture));
        },
        5);
});

} // namespace
} // namespace orvand
