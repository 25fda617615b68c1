#include "imaging/pixels/Rows.h"

#include "platform/Rounding.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
    /// How many more workers may join.
    std::atomic<int> seats = 0;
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

/// Threads that wait for one job at a time. A job of a millisecond is over before threads started one by
/// one have all begun, so every waiting worker is woken at once. They do not spin while they wait: that
/// was no faster, and would take the processors from whatever runs next.
class Workers {
public:
    explicit Workers(int count)
    {
        for (int index = 0; index < count; ++index)
            threads_.emplace_back([this] { serve(); });
    }

    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            job_.reset();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int size() const { return int(threads_.size()); }

    /// Hands `job` to its seats' worth of workers, unless another caller's job has them; then the caller
    /// works alone, which slows the job down but never holds it up.
    bool offer(const std::shared_ptr<Job>& job)
    {
        if (offered_.exchange(true))
            return false;
        {
            const std::lock_guard lock(mutex_);
            job_ = job;
            ++jobs_;
        }
        wake_.notify_all();
        return true;
    }

    /// Once the job is done. Workers that wake later find nothing, or bands that are all taken.
    void withdraw()
    {
        {
            const std::lock_guard lock(mutex_);
            job_.reset();
        }
        offered_ = false;
    }

private:
    void serve()
    {
        std::unique_lock lock(mutex_);
        for (unsigned seen = 0;;) {
            wake_.wait(lock, [&] { return stopping_ || jobs_ != seen; });
            if (stopping_)
                return;
            // A job offered while this worker was busy with the one before is taken up at once.
            seen = jobs_;
            const std::shared_ptr<Job> job = job_;
            lock.unlock();
            if (job && job->seats-- > 0)
                job->run({});
            lock.lock();
        }
    }

    std::vector<std::thread> threads_;
    std::atomic<bool> offered_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Job> job_;
    unsigned jobs_ = 0;
    bool stopping_ = false;
};

Workers& workers()
{
    // The caller works too, so the pool needs one thread less than the processors.
    static Workers pool(std::max(1, QThread::idealThreadCount() - 1));
    return pool;
}

std::atomic<int> helperThreads = -1;

int helpersWanted()
{
    const int limit = helperThreads;
    return limit < 0 ? workers().size() : std::min(limit, workers().size());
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
    job->seats = std::min(job->bands - 1, helpersWanted());

    const bool shared = job->seats > 0 && workers().offer(job);
    int reported = 0;
    const auto reportUpTo = [&](int end) {
        for (; progress && reported < end; ++reported)
            reportRow(progress, reported, job->height);
    };
    job->run(reportUpTo);

    std::unique_lock lock(job->mutex);
    job->allDone.wait(lock, [&] { return job->finished == job->bands; });
    lock.unlock();
    if (shared)
        workers().withdraw();
    if (job->failure)
        std::rethrow_exception(job->failure);
    reportUpTo(job->height);
}

} // namespace orvand
