/*
 * Runs queued jobs one at a time, in the order they came, on a thread that keeps its own
 * Connection. The queue and the stop flag change under the mutex, and each change wakes work().
 */
#include "platform/database/ConnectionThread.h"

namespace orvand {

ConnectionThread::ConnectionThread(ConnectionSettings settings)
    : settings_(std::move(settings)), thread_([this] { work(); })
{
}

ConnectionThread::~ConnectionThread()
{
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void ConnectionThread::post(std::function<void(Connection&)> job)
{
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ConnectionThread::work()
{
    // The connection belongs to the thread that opens it.
    Connection db(settings_);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        const std::function<void(Connection&)> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Jobs run without the lock, so that post() and the destructor can reach the queue during
        // a long read.
        lock.unlock();
        job(db);
        lock.lock();
    }
}

} // namespace orvand
