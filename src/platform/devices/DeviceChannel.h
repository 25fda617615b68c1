#pragma once
// One end of the local socket between the program and its device helper: whole messages in both
// directions, and waiting with a deadline, so that a peer that hangs cannot hold the caller.

#include "platform/devices/MessageReader.h"

#include <QDeadlineTimer>

#include <optional>

namespace orvand::device {

/// The peer closed its end, or the socket failed.
class ChannelClosed : public Error {
public:
    using Error::Error;
};

class DeviceChannel {
public:
    /// Takes over the descriptor.
    explicit DeviceChannel(int descriptor);
    ~DeviceChannel();
    Q_DISABLE_COPY_MOVE(DeviceChannel)

    int descriptor() const { return descriptor_; }

    void send(QByteArrayView message);
    /// The next whole message, or nothing when the deadline passes first. A message that is only partly
    /// there when it does is kept for the next call.
    std::optional<MessageReader> receive(QDeadlineTimer deadline = QDeadlineTimer::Forever);
    /// Whether a byte of a message waits to be read.
    bool hasInput() const;

private:
    /// False at the deadline.
    bool await(short events, QDeadlineTimer deadline) const;

    int descriptor_;
    QByteArray header_;
    std::optional<quint32> length_;
    QByteArray body_;
    qsizetype received_ = 0;
};

} // namespace orvand::device
