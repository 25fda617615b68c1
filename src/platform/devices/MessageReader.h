#pragma once
// Reads one message of the device helper's protocol. The helper hosts drivers that may corrupt its
// memory, so every field is checked against the bytes that are there, and a count is believed only as
// far as those bytes can hold its items.

#include "platform/Error.h"
#include "platform/devices/DeviceProtocol.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

namespace orvand::device {

/// A message that does not follow the protocol.
class ProtocolError : public Error {
public:
    using Error::Error;
};

class MessageReader {
public:
    /// `message` is what follows the length: the kind and the fields.
    explicit MessageReader(QByteArray message);

    Kind kind() const { return kind_; }

    quint8 byte();
    bool boolean();
    quint32 number();
    qint32 integer();
    quint64 wide();
    double decimal();
    QByteArray bytes();
    QString text() { return QString::fromUtf8(bytes()); }
    QVariant variant();
    QStringList texts();
    /// A count of items that each take at least `smallestItem` bytes.
    quint32 count(qsizetype smallestItem);
    /// What is left, without a copy; it stays valid while the reader lives.
    QByteArrayView rest();
    /// Throws when bytes are left over.
    void end() const;

    /// The message that holds the rest, for a picture that shares its memory.
    const QByteArray& message() const { return message_; }
    qsizetype position() const { return position_; }

private:
    const char* take(qsizetype size);

    QByteArray message_;
    qsizetype position_ = 0;
    Kind kind_;
};

} // namespace orvand::device
