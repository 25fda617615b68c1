/*
 * Appends fields in little-endian order to one buffer, behind four bytes kept free for the length,
 * which `finish` fills in once the size is known. Apart from the tag of a QVariant, nothing in the
 * message tells a field's type, so the order of the `add` calls and the overloads they pick must
 * match what the other side reads.
 */
#include "platform/devices/MessageWriter.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace orvand::device {

namespace {

template <typename T>
void append(QByteArray& bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

} // namespace

MessageWriter::MessageWriter(Kind kind, qsizetype expectedSize)
{
    // Four bytes for the length and one for the kind come on top of the fields.
    bytes_.reserve(expectedSize + 5);
    append(bytes_, quint32(0));
    bytes_.append(char(kind));
}

MessageWriter& MessageWriter::add(quint8 value)
{
    bytes_.append(char(value));
    return *this;
}

MessageWriter& MessageWriter::add(quint32 value)
{
    append(bytes_, value);
    return *this;
}

MessageWriter& MessageWriter::add(qint32 value)
{
    append(bytes_, value);
    return *this;
}

MessageWriter& MessageWriter::add(quint64 value)
{
    append(bytes_, value);
    return *this;
}

MessageWriter& MessageWriter::add(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(bits);
}

MessageWriter& MessageWriter::add(const QByteArray& bytes)
{
    add(quint32(bytes.size()));
    bytes_.append(bytes);
    return *this;
}

MessageWriter& MessageWriter::add(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return add(quint8(1)).add(value.toBool());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return add(quint8(3)).add(value.toString());
    default:
        break;
    }
    bool number = false;
    const double asNumber = value.toDouble(&number);
    return number ? add(quint8(2)).add(asNumber) : add(quint8(0));
}

MessageWriter& MessageWriter::add(const QStringList& texts)
{
    add(quint32(texts.size()));
    for (const QString& text : texts)
        add(text);
    return *this;
}

MessageWriter& MessageWriter::addRest(const char* bytes, qsizetype size)
{
    bytes_.append(bytes, size);
    return *this;
}

QByteArray MessageWriter::finish(qsizetype trailing)
{
    // The length leaves out its own four bytes: a kind and one quint32 make 9 bytes and a length
    // of 5. The buffer is then moved out, so the writer is spent.
    const quint32 length = qToLittleEndian(quint32(bytes_.size() - 4 + trailing));
    std::memcpy(bytes_.data(), &length, sizeof length);
    return std::move(bytes_);
}

} // namespace orvand::device
