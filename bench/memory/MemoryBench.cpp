/*
 * Reads the resident memory of the process while an archive changes patients, and returns
 * megabytes where other benchmarks return times.
 */
#include "bench/ArchiveSite.h"
#include "bench/Benchmark.h"

#include <QFile>

#include <unistd.h>

namespace orvand {
namespace {

double residentMegabytes()
{
    QFile statistics("/proc/self/statm");
    statistics.open(QIODevice::ReadOnly);
    // The second field counts resident pages: 25,000 pages of 4,096 bytes give 102.4.
    return statistics.readAll().split(' ').at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

const Benchmark archive("memory.archive", [] {
    ArchiveSite site;
    site.open(ArchiveSite::kSmall);
    const double small = residentMegabytes();
    site.open(ArchiveSite::kLarge);
    site.showAll();
    return Figures{residentMegabytes(), small};
});

const Benchmark patients("memory.patients", [] {
    ArchiveSite site;
    Figures figures;
    for (int change = 1; change <= 500; ++change) {
        site.open(change % 2 ? ArchiveSite::kLarge : ArchiveSite::kSmall);
        // These changes are odd, so it is the large archive that is paged through.
        if (change % 10 == 1)
            site.showAll();
        // Changes 50 and 500 both show the small patient, so a ratio above 1 means growth over the
        // 450 changes between them.
        if (change == 50)
            figures.peer = residentMegabytes();
    }
    figures.ours = residentMegabytes();
    return figures;
});

} // namespace
} // namespace orvand
