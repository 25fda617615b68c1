#include "imaging/pixels/Rows.h"

#include "platform/Rounding.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace orvand {

namespace {

constexpr int kPixelsPerBand = 64 * 1024;

// Shared with the workers, because one may wake only after the others have finished the job.
struct Job {
    const std::function<void(int, int)>* work = nullptr;
    int height = 0;
    int bandHeight = 0;
    int bands = 0;
    std::atomic<int> nextBand = 0;
    std::mutex mutex;
    std::condition_variable allDone;
    int finished = 0;
    std::exception_ptr failure;

    /// Works until no band is left. `before` is told the end of each band that this thread takes.
    void run(const std::function<void(int)>& before)
    {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int first = band * bandHeight;
            const int end = std::min(height, first + bandHeight);
            std::exception_ptr thrown;
            try {
                if (before)
                    before(end);
                (*work)(first, end);
            } catch (...) {
                thrown = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (thrown)
                failure = thrown;
            if (++finished == bands)
                allDone.notify_one();
        }
    }
};

QThreadPool& workers()
{
    static QThreadPool pool;
    return pool;
}

// The caller works too, so the pool needs one thread less than the threads wanted.
std::atomic<int> helperThreads = -1;

int helpersWanted()
{
    const int limit = helperThreads;
    return limit < 0 ? workers().maxThreadCount() - 1 : std::min(limit, workers().maxThreadCount());
}

} // namespace

void reportRow(const TEffectProgress& progress, int row, int height)
{
    if (progress)
        progress(0, 100, roundHalfEven(static_cast<double>(row) / height * 100));
}

void limitRowBandThreads(int threads)
{
    helperThreads = std::max(0, threads - 1);
}

void forEachRowBand(QSize size, const TEffectProgress& progress, const std::function<void(int, int)>& work)
{
    if (size.isEmpty())
        return;
    const auto job = std::make_shared<Job>();
    job->work = &work;
    job->height = size.height();
    job->bandHeight = std::max(1, kPixelsPerBand / size.width());
    job->bands = (job->height + job->bandHeight - 1) / job->bandHeight;

    // The caller works too, so a busy pool slows the job down but never holds it up.
    for (int started = 0; started < std::min(job->bands - 1, helpersWanted()); ++started) {
        if (!workers().tryStart([job] { job->run({}); }))
            break;
    }
    int reported = 0;
    const auto reportUpTo = [&](int end) {
        for (; progress && reported < end; ++reported)
            reportRow(progress, reported, job->height);
    };
    job->run(reportUpTo);

    std::unique_lock lock(job->mutex);
    job->allDone.wait(lock, [&] { return job->finished == job->bands; });
    if (job->failure)
        std::rethrow_exception(job->failure);
    lock.unlock();
    reportUpTo(job->height);
}

} // namespace orvand
