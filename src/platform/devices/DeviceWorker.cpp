/*
 * Queues calls on a pool of one thread and posts each outcome back to the worker's own thread,
 * while a thread-local pointer lets code deep in a call find the cancel flag.
 */
#include "platform/devices/DeviceWorker.h"

namespace orvand {

namespace {

thread_local const std::atomic<bool>* running = nullptr;

} // namespace

DeviceWorker::DeviceWorker()
{
    thread_.setMaxThreadCount(1);
}

DeviceWorker::~DeviceWorker()
{
    // Set before the wait, so that a running call that watches the flag can end early; calls still
    // queued are dropped.
    cancelled = true;
    thread_.clear();
    thread_.waitForDone();
}

void DeviceWorker::post(std::function<void()> work, std::function<void(std::exception_ptr)> done)
{
    thread_.start([this, work = std::move(work), done = std::move(done)] {
        std::exception_ptr failure;
        running = &cancelled;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        running = nullptr;
        if (done)
            QMetaObject::invokeMethod(
                this, [done, failure] { done(failure); }, Qt::QueuedConnection);
    });
}

const std::atomic<bool>* DeviceWorker::runningCancel()
{
    return running;
}

} // namespace orvand
