// Runs requests, such as other programs', one at a time and in order: after the caller has
// returned, and never under a dialog or a wait that works on the open patient.
#pragma once

#include <QTimer>

#include <deque>
#include <functional>

namespace orvand {

/// No modal window is open, and no other work is waiting in an event loop of its own.
bool isInterfaceIdle();

class IdleQueue {
public:
    /// `isReady` is asked again and again while a request waits.
    explicit IdleQueue(std::function<bool()> isReady);

    void add(std::function<void()> request);
    bool isIdle() const { return requests_.empty() && !running_; }

private:
    void runNext();

    std::function<bool()> isReady_;
    std::deque<std::function<void()>> requests_;
    QTimer timer_;
    bool running_ = false;
};

} // namespace orvand
