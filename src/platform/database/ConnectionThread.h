#pragma once
// A connection of its own on a thread of its own, for reads that may run while the caller goes on with
// other work. It connects at the first read and stays connected. What it reads is only saved work.

#include "platform/database/Connection.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace orvand {

class ConnectionThread {
public:
    explicit ConnectionThread(ConnectionSettings settings);
    /// Waits for the read under way; those still queued are dropped, and their futures throw.
    ~ConnectionThread();
    ConnectionThread(const ConnectionThread&) = delete;
    ConnectionThread& operator=(const ConnectionThread&) = delete;

    /// Runs `read` there. Its future gives what the read returned, or throws what it threw, a failure
    /// to connect included.
    template <typename Read>
    auto run(Read read) -> std::future<std::invoke_result_t<Read, Connection&>>
    {
        using Result = std::invoke_result_t<Read, Connection&>;
        // Connecting inside the task lets a failure reach the future; the next read connects anew.
        auto task = std::make_shared<std::packaged_task<Result(Connection&)>>(
            [read = std::move(read)](Connection& db) mutable {
                db.open();
                return read(db);
            });
        std::future<Result> result = task->get_future();
        post([task](Connection& db) { (*task)(db); });
        return result;
    }

private:
    void post(std::function<void(Connection&)> job);
    void work();

    ConnectionSettings settings_;
    std::mutex mutex_; ///< guards what follows, up to the thread
    std::condition_variable wake_;
    std::deque<std::function<void(Connection&)>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace orvand
