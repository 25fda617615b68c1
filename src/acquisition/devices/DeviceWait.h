#pragma once
// Waiting for a device in the middle of a command, with the windows still painting.

#include <functional>

namespace orvand {

class DeviceWorker;

/// Runs `work` on the worker and throws what it throws. When it takes more than a moment, a small modal
/// window says so and lets the user cancel the worker.
void waitFor(DeviceWorker& worker, const std::function<void()>& work);

/// Lets the time pass in the same way.
void pauseFor(DeviceWorker& worker, int milliseconds);

} // namespace orvand
