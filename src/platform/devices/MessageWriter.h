#pragma once
// Builds one message of the device helper's protocol.

#include "platform/devices/DeviceProtocol.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace orvand::device {

class MessageWriter {
public:
    explicit MessageWriter(Kind kind, qsizetype expectedSize = 64);

    MessageWriter& add(quint8 value);
    MessageWriter& add(bool value) { return add(quint8(value ? 1 : 0)); }
    MessageWriter& add(quint32 value);
    MessageWriter& add(qint32 value);
    MessageWriter& add(quint64 value);
    MessageWriter& add(double value);
    MessageWriter& add(const QString& text) { return add(text.toUtf8()); }
    MessageWriter& add(const char* text) { return add(QByteArray(text)); }
    MessageWriter& add(const QByteArray& bytes);
    /// Only nothing, switches, numbers and texts.
    MessageWriter& add(const QVariant& value);
    MessageWriter& add(const QStringList& texts);
    /// Bytes without a length: they run to the end of the message.
    MessageWriter& addRest(const char* bytes, qsizetype size);

    Kind kind() const { return Kind(quint8(bytes_.at(4))); }

    /// The message with its length in front. `trailing` bytes are to follow it, sent on their own.
    QByteArray finish(qsizetype trailing = 0);

private:
    QByteArray bytes_;
};

} // namespace orvand::device
