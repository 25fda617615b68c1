#pragma once
// Lets services that worker threads may call do their work in the user-interface thread.

#include <functional>

namespace orvand {

/// Runs `work` there and waits for it; an exception is rethrown in the caller.
void runInUiThread(const std::function<void()>& work);

/// Runs `work` at once in the user-interface thread, and queues it from any other. A failure is logged.
void postToUiThread(std::function<void()> work);

} // namespace orvand
