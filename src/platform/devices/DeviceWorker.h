#pragma once
// Runs calls to a device one after the other off the interface thread, since any of them may take
// seconds. Results come back in the thread that made the worker, and never after it is gone.

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>

namespace orvand {

class DeviceWorker : public QObject {
public:
    DeviceWorker();
    /// Cancels, and waits for the call that is running.
    ~DeviceWorker() override;

    /// `done` gets what `work` threw, or null.
    void post(std::function<void()> work, std::function<void(std::exception_ptr)> done = {});

    void waitUntilIdle() { thread_.waitForDone(); }

    /// Long calls watch it. Whoever starts a new operation clears it.
    std::atomic<bool> cancelled = false;

    /// The flag of the worker whose call runs in this thread, so that a device call deep below can
    /// give up on a driver that hangs; null outside a worker.
    static const std::atomic<bool>* runningCancel();

private:
    QThreadPool thread_;
};

} // namespace orvand
