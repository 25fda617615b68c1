/*
 * Walks a position through one message: each field goes through `take`, which checks the bytes
 * that are left and moves on, and the typed readers turn what it returns into values. Fields have
 * no names, so they must be read in the order in which they were written. A caller finishes with
 * `end`, or with `rest` where data runs to the end of the message.
 */
#include "platform/devices/MessageReader.h"

#include <QtEndian>

#include <cstring>

namespace orvand::device {

namespace {

// Copied out, because a field may start at an address that is not aligned for T.
template <typename T>
T little(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return qFromLittleEndian(value);
}

} // namespace

MessageReader::MessageReader(QByteArray message) : message_(std::move(message))
{
    if (message_.size() > qsizetype(kLargestMessage))
        throw ProtocolError(
            QString("A device message of %1 bytes is larger than allowed").arg(message_.size()));
    kind_ = Kind(byte());
}

const char* MessageReader::take(qsizetype size)
{
    // Compared with what is left, not added to the position, so that a huge size cannot overflow
    // the sum.
    if (size < 0 || size > message_.size() - position_)
        throw ProtocolError(QString("A device message of kind %1 ends after %2 bytes, before its fields")
                                .arg(int(kind_))
                                .arg(message_.size()));
    const char* at = message_.constData() + position_;
    position_ += size;
    return at;
}

quint8 MessageReader::byte()
{
    return quint8(*take(1));
}

bool MessageReader::boolean()
{
    const quint8 value = byte();
    if (value > 1)
        throw ProtocolError(QString("A device message holds %1 where a switch belongs").arg(value));
    return value == 1;
}

quint32 MessageReader::number()
{
    return little<quint32>(take(4));
}

qint32 MessageReader::integer()
{
    return little<qint32>(take(4));
}

quint64 MessageReader::wide()
{
    return little<quint64>(take(8));
}

double MessageReader::decimal()
{
    const quint64 bits = wide();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray MessageReader::bytes()
{
    const quint32 size = number();
    // This copies the bytes, so the result may outlive the reader, unlike that of `rest`.
    return {take(qsizetype(size)), qsizetype(size)};
}

QVariant MessageReader::variant()
{
    // The tags are those that MessageWriter writes for a QVariant; 0 stands for no value.
    switch (const quint8 tag = byte()) {
    case 0:
        return {};
    case 1:
        return boolean();
    case 2:
        return decimal();
    case 3:
        return text();
    default:
        throw ProtocolError(QString("A device message holds a value of unknown type %1").arg(tag));
    }
}

QStringList MessageReader::texts()
{
    QStringList found;
    for (quint32 i = count(4); i > 0; --i)
        found.append(text());
    return found;
}

quint32 MessageReader::count(qsizetype smallestItem)
{
    const quint32 items = number();
    // A text takes at least the 4 bytes of its length, so a count of 1000 with 100 bytes left is
    // refused (4000 > 100) before a loop relies on it. The product is taken in 64 bits, where it
    // cannot wrap.
    if (qint64(items) * std::max<qsizetype>(smallestItem, 1) > message_.size() - position_)
        throw ProtocolError(QString("A device message counts %1 items in %2 bytes")
                                .arg(items)
                                .arg(message_.size() - position_));
    return items;
}

QByteArrayView MessageReader::rest()
{
    const qsizetype size = message_.size() - position_;
    return {take(size), size};
}

void MessageReader::end() const
{
    if (position_ != message_.size())
        throw ProtocolError(QString("A device message of kind %1 has %2 bytes too many")
                                .arg(int(kind_))
                                .arg(message_.size() - position_));
}

} // namespace orvand::device
