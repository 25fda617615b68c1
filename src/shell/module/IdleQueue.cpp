/*
 * Requests wait in a deque, and a single-shot timer drives runNext, which runs one request per
 * firing and starts the timer again until the deque is empty.
 */
#include "shell/module/IdleQueue.h"

#include "core/prompts/Guarded.h"

#include <QApplication>
#include <QThread>

namespace orvand {

namespace {

constexpr std::chrono::milliseconds retryInterval(100);

} // namespace

bool isInterfaceIdle()
{
    // Level 1 is the application's own event loop; at 2 or more a nested loop is running.
    return !QApplication::activeModalWidget() && QThread::currentThread()->loopLevel() <= 1;
}

IdleQueue::IdleQueue(std::function<bool()> isReady) : isReady_(std::move(isReady))
{
    timer_.setSingleShot(true);
    timer_.callOnTimeout([this] { runNext(); });
}

void IdleQueue::add(std::function<void()> request)
{
    requests_.push_back(std::move(request));
    timer_.start(0);
}

void IdleQueue::runNext()
{
    if (requests_.empty())
        return;
    // Asked first: it may end the dialog that the running request is waiting in.
    if (!isReady_() || running_) {
        timer_.start(retryInterval);
        return;
    }
    const auto request = std::move(requests_.front());
    requests_.pop_front();
    // A request may run an event loop in which the timer fires; that call then only starts the
    // retry interval.
    running_ = true;
    guarded("Ett ohanterat fel har uppstått i programmet!", request);
    running_ = false;
    timer_.start(0);
}

} // namespace orvand
