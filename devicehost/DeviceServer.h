#pragma once
// The device helper's side of the channel: it answers the program's requests one by one, with the
// drivers loaded in this process only.

#include "GphotoCamera.h"
#include "SaneScanners.h"
#include "platform/devices/DeviceChannel.h"

#include <QElapsedTimer>

namespace orvand {

class DeviceServer : private PageSink {
public:
    explicit DeviceServer(device::DeviceChannel& channel);

    /// Until the program closes the channel, or a driver is stuck. Throws when the program breaks the
    /// protocol.
    void run();

    /// What the program is told it may wait for one read.
    static constexpr quint32 kReadTimeoutMs = 30000;

private:
    /// Nothing for a request that needs no answer.
    std::optional<QByteArray> answer(device::MessageReader& request);
    /// Sends the page itself; a failure is thrown and answered as any other.
    void scan(quint32 scanner);
    /// Passes progress on and notices a cancel.
    bool cancelled(qint64 received);
    GphotoCamera& camera(quint32 number);

    void begin(int samples, int width, int height, int rowBytes, int dotsX, int dotsY) override;
    void rows(QByteArrayView bytes) override;
    void end() override;
    void whole(const device::ScanPage& page) override;

    device::DeviceChannel& channel_;
    SaneScanners scanners_;
    std::map<quint32, std::unique_ptr<GphotoCamera>> cameras_;
    quint32 lastCamera_ = 0;
    bool cancelled_ = false;
    QElapsedTimer sinceProgress_;
};

} // namespace orvand
