#pragma once
// The helper program that hosts the scanner and camera drivers, so that a driver that hangs, crashes
// or corrupts memory ends only the helper. It is started when first needed, and ended when it fails:
// then every call throws DeviceError with DeviceFault::Stopped, until the next call starts a fresh one.
// A helper whose driver is stuck in a cancel still answers, and is then let go in the same way.
// Calls take turns; make them from a DeviceWorker.

#include "platform/devices/DeviceChannel.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/MessageWriter.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvand {

class DeviceHelper {
public:
    /// One for SANE and one for libgphoto2, so that a camera is not kept waiting by a scan.
    static DeviceHelper& scanners();
    static DeviceHelper& cameras();

    /// The program beside this one's own file. In the test build only, ORVAND_DEVICE_HELPER may name another.
    static QString program();

    ~DeviceHelper();

    /// Held across the calls that belong together.
    std::recursive_mutex& turn() { return turn_; }
    /// Counts the helpers started; a handle from an earlier one is worthless.
    quint64 generation();
    /// Whether the helper of that generation still runs.
    bool holds(quint64 generation);
    /// Throws unless it does; `device` names what it opened. The next request belongs to its session.
    void require(quint64 generation, const QString& device);
    /// Closes what it opened, unless that helper is gone, and with it the device's session.
    void release(quint64 generation, device::MessageWriter request);

    /// Sends a request and gives the fields of its reply. A search may take kPatience, anything else the
    /// driver's read time-out and kReadMargin. Called from a DeviceWorker, a helper that has not
    /// answered 5 s after the worker was cancelled is ended.
    device::MessageReader call(device::MessageWriter request);
    /// The same, with the reply's fields read by `parse`, which must take them all.
    template <typename Parse>
    auto ask(device::MessageWriter request, Parse parse)
    {
        const std::lock_guard lock(turn_);
        device::MessageReader reply = call(std::move(request));
        try {
            auto result = std::invoke(parse, reply);
            reply.end();
            return result;
        } catch (const device::ProtocolError& error) {
            abandon(error);
        }
    }
    /// A scan: `take` gets each message of the page until it says that the page is whole. While it
    /// waits, `cancelled` is watched and passed on; a helper that then does not answer within 5 s is ended.
    void scan(device::MessageWriter request, const std::atomic<bool>& cancelled,
              const std::function<bool(device::MessageReader&)>& take);

    /// Closes the channel, which ends the helper and unloads its drivers.
    void stop();
    /// Kills the helper, after an answer that makes no sense, and throws.
    [[noreturn]] void abandon(const QString& why);
    /// The same for a failure of the channel or of a message: what was wrong with a message is for the
    /// log, the user is told that one could not be read.
    [[noreturn]] void abandon(const Error& error);

    /// For a search for devices.
    static constexpr std::chrono::milliseconds kPatience{60000};
    static constexpr std::chrono::milliseconds kCancelPatience{5000};
    /// On top of the time that the driver itself allows a read.
    static constexpr std::chrono::milliseconds kReadMargin{2000};
    /// For a scan's first message, while a scanner warms up.
    static constexpr std::chrono::milliseconds kStartPatience{120000};

private:
    DeviceHelper() = default;

    void start();
    /// Lets go of a helper that ended between requests, so that the next request finds a fresh one.
    void forgetIfEnded();
    /// Makes sure a helper runs for the next request, starting one unless the request belongs to a
    /// device's session that an ended helper held.
    void open(const char* what);
    device::MessageReader answer(device::MessageReader message);

    std::recursive_mutex turn_;
    std::unique_ptr<device::DeviceChannel> channel_;
    int process_ = 0;
    quint64 generation_ = 0;
    /// The generation whose device the next request is for, if any.
    std::optional<quint64> session_;
    std::chrono::milliseconds readTimeout_{0};
};

} // namespace orvand
