/*
 * Carries messages over a stream socket, where each incoming one is preceded by its length in four
 * little-endian bytes. receive() collects first the header and then the body, and keeps its
 * position in the members, so that a call cut short by its deadline is continued by the next.
 * send() writes the bytes as they are given and adds no length of its own.
 */
#include "platform/devices/DeviceChannel.h"

#include "platform/files/SystemErrors.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvand::device {

namespace {

/// The body grows as its bytes arrive, so a length that lies costs no memory.
constexpr qsizetype kFirstBlock = 256 * 1024;

} // namespace

DeviceChannel::DeviceChannel(int descriptor) : descriptor_(descriptor) {}

DeviceChannel::~DeviceChannel()
{
    ::close(descriptor_);
}

bool DeviceChannel::await(short events, QDeadlineTimer deadline) const
{
    for (;;) {
        pollfd entry{descriptor_, events, 0};
        const qint64 left = deadline.remainingTime();
        // A negative remainder means no deadline, which poll() expects as -1; others are capped to
        // fit its int. The remainder is worked out anew on each pass, so signals do not prolong
        // the wait.
        const int ready = ::poll(&entry, 1, left < 0 ? -1 : int(std::min<qint64>(left, 1 << 30)));
        // A hangup or socket error counts as ready too, and the recv() that follows reports it.
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            throw ChannelClosed("Förbindelsen med programmet för skannrar och kameror bröts: " +
                                systemErrorText(errno));
    }
}

void DeviceChannel::send(QByteArrayView message)
{
    // The socket may take only part of the bytes, so each pass goes on from where the last one
    // stopped.
    for (qsizetype sent = 0; sent < message.size();) {
        // A helper that has died must not end the program with SIGPIPE.
        const ssize_t done =
            ::send(descriptor_, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            throw ChannelClosed("Programmet för skannrar och kameror tar inte längre emot: " +
                                systemErrorText(errno));
        sent += done;
    }
}

std::optional<MessageReader> DeviceChannel::receive(QDeadlineTimer deadline)
{
    for (;;) {
        char* into = nullptr;
        qsizetype wanted = 4 - header_.size();
        if (length_) {
            // Must come before the wait: the body is complete, and the peer may send nothing more.
            if (received_ == *length_) {
                MessageReader message(std::exchange(body_, {}));
                length_.reset();
                header_.clear();
                received_ = 0;
                return message;
            }
            // Grows only when the block is full, so a message of 600 KiB is read into 256, then
            // 512, then 600 KiB.
            if (received_ == body_.size())
                body_.resize(std::min<qsizetype>(*length_, std::max(kFirstBlock, 2 * body_.size())));
            into = body_.data() + received_;
            wanted = body_.size() - received_;
        }
        if (!await(POLLIN, deadline))
            return std::nullopt;
        // The header may arrive in pieces, say one byte and then three. Asking for just the
        // missing ones leaves the body's bytes in the socket.
        char headerBytes[4];
        const ssize_t got = ::recv(descriptor_, into ? into : headerBytes, size_t(wanted), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ChannelClosed("Förbindelsen med programmet för skannrar och kameror bröts: " +
                                systemErrorText(errno));
        if (got == 0)
            throw ChannelClosed(length_ || !header_.isEmpty()
                                    ? "Programmet för skannrar och kameror avbröts mitt i ett meddelande"
                                    : "Programmet för skannrar och kameror stängde förbindelsen");
        if (length_) {
            received_ += got;
            continue;
        }
        header_.append(headerBytes, got);
        if (header_.size() < 4)
            continue;
        quint32 length = 0;
        std::memcpy(&length, header_.constData(), 4);
        length = qFromLittleEndian(length);
        // Refused before any memory is set aside for the body.
        if (length == 0 || length > kLargestMessage)
            throw ProtocolError(length == 0
                                    ? QString("An empty message")
                                    : QString("A message of %1 bytes announced, more than the %2 allowed")
                                          .arg(length)
                                          .arg(kLargestMessage));
        length_ = length;
    }
}

bool DeviceChannel::hasInput() const
{
    // Bytes kept from an unfinished receive() count as input. The expired deadline makes await()
    // look without waiting.
    return (length_ && received_ > 0) || !header_.isEmpty() || await(POLLIN, QDeadlineTimer(0));
}

} // namespace orvand::device
