#pragma once
// What the user is told when the helper that hosts a device's driver had to be ended: the driver
// crashed, hung or talked nonsense. The pictures already received are not touched by that.

#include "platform/devices/DeviceError.h"

namespace orvand {

/// Names the scanner or camera.
QString deviceStoppedText(const QString& deviceName, bool camera = false);

/// Runs `work`; a helper's failure comes out as a DeviceError with those words, others as they were.
template <typename Work>
auto namingStoppedDevice(const QString& deviceName, bool camera, Work&& work)
{
    try {
        return work();
    } catch (const DeviceError& error) {
        if (error.fault() != DeviceFault::Stopped)
            throw;
        throw DeviceError(DeviceFault::Stopped, deviceStoppedText(deviceName, camera));
    }
}

} // namespace orvand
