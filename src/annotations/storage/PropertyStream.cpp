/*
 * Turns integers, booleans, strings, identifiers and sets into tagged bytes and back. The writer
 * appends to one buffer; the reader walks its bytes with one position that only moves forward.
 * Reads pass through require before they touch the bytes, so data that ends early gives an Error.
 * Values must be read in the order they were written, or passed with skipValue.
 */
#include "annotations/storage/PropertyStream.h"

#include "platform/Error.h"
#include "platform/text/Ansi.h"

#include <QtEndian>

#include <utility>

namespace orvand {

namespace {
// The length of a short string or a name is stored in a single byte.
constexpr qsizetype kLongestShortString = 255;
}

void PropertyWriter::writeInteger(int value)
{
    // The narrowest form that holds the value is used. 300 goes out as Int16 with the bytes 0x2C
    // 0x01; -2 is the single byte 0xFE, which readInteger widens again through qint8.
    if (std::in_range<qint8>(value)) {
        writeTag(PropertyTag::Int8);
        writeByte(quint8(value));
    } else if (std::in_range<qint16>(value)) {
        writeTag(PropertyTag::Int16);
        writeByte(quint8(value));
        writeByte(quint8(value >> 8));
    } else {
        writeTag(PropertyTag::Int32);
        writeInt32(value);
    }
}

void PropertyWriter::writeBoolean(bool value)
{
    writeTag(value ? PropertyTag::True : PropertyTag::False);
}

void PropertyWriter::writeString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // UTF-8 is passed over when it saves nothing against two bytes for each UTF-16 unit. "Å" takes
    // 2 bytes for 1 unit and goes out wide; "Ångra" takes 6 for 5 and stays UTF-8. Empty text also
    // meets the test and becomes a wide string of length 0.
    if (utf8.size() >= 2 * text.size()) {
        writeTag(PropertyTag::WideString);
        writeInt32(qint32(text.size()));
        for (const QChar unit : text) {
            writeByte(unit.cell());
            writeByte(unit.row());
        }
        return;
    }
    // One byte for each unit means pure ASCII. ShortString and LongString are read through
    // fromAnsi, so other characters must not be written under those tags.
    const bool ascii = utf8.size() == text.size();
    if (ascii && utf8.size() <= kLongestShortString) {
        writeTag(PropertyTag::ShortString);
        writeName(utf8);
        return;
    }
    writeTag(ascii ? PropertyTag::LongString : PropertyTag::Utf8String);
    writeInt32(qint32(utf8.size()));
    writeBytes(utf8);
}

void PropertyWriter::writeIdentifier(const QByteArray& name)
{
    writeTag(PropertyTag::Identifier);
    writeName(name);
}

void PropertyWriter::writeSet(const QByteArrayList& members)
{
    writeTag(PropertyTag::Set);
    for (const QByteArray& member : members)
        writeName(member);
    // The empty name is what stops readSet, so no member may be empty itself.
    writeName({});
}

void PropertyWriter::writeName(const QByteArray& name)
{
    if (name.size() > kLongestShortString)
        PropertyReader::failInvalidValue();
    writeByte(quint8(name.size()));
    writeBytes(name);
}

void PropertyWriter::writeByte(quint8 value)
{
    bytes_.append(char(value));
}

void PropertyWriter::writeInt32(qint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    bytes_.append(bytes, sizeof bytes);
}

void PropertyWriter::writeBytes(QByteArrayView bytes)
{
    bytes_.append(bytes);
}

void PropertyWriter::writeTag(PropertyTag tag)
{
    writeByte(quint8(tag));
}

int PropertyReader::readInteger()
{
    switch (readTag()) {
    case PropertyTag::Int8:
        return qint8(readByte());
    case PropertyTag::Int16:
        return qFromLittleEndian<qint16>(readBytes(2).constData());
    case PropertyTag::Int32:
        return readInt32();
    default:
        failInvalidValue();
    }
}

bool PropertyReader::readBoolean()
{
    const PropertyTag tag = readTag();
    if (tag != PropertyTag::True && tag != PropertyTag::False)
        failInvalidValue();
    return tag == PropertyTag::True;
}

QString PropertyReader::readString()
{
    switch (readTag()) {
    case PropertyTag::ShortString:
        return fromAnsi(readName());
    case PropertyTag::LongString:
        return fromAnsi(readBytes(readInt32()));
    case PropertyTag::Utf8String:
        return QString::fromUtf8(readBytes(readInt32()));
    case PropertyTag::WideString: {
        // The stored length counts UTF-16 units, not bytes. Doubling it as qint64 keeps a huge
        // count from overflowing before require refuses it.
        const QByteArray units = readBytes(2 * qint64(readInt32()));
        QString text(units.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(units.constData(), text.size(), text.data());
        return text;
    }
    default:
        failInvalidValue();
    }
}

QByteArray PropertyReader::readIdentifier()
{
    if (readTag() != PropertyTag::Identifier)
        failInvalidValue();
    return readName();
}

QByteArrayList PropertyReader::readSet()
{
    if (readTag() != PropertyTag::Set)
        failInvalidValue();
    QByteArrayList members;
    for (QByteArray member = readName(); !member.isEmpty(); member = readName())
        members.append(member);
    return members;
}

void PropertyReader::skipValue()
{
    // nextTag only looks, since the read functions take the tag themselves. An unknown tag reaches
    // readString, which throws.
    switch (nextTag()) {
    case PropertyTag::Int8:
    case PropertyTag::Int16:
    case PropertyTag::Int32:
        readInteger();
        break;
    case PropertyTag::False:
    case PropertyTag::True:
        readBoolean();
        break;
    case PropertyTag::Identifier:
        readIdentifier();
        break;
    case PropertyTag::Set:
        readSet();
        break;
    default:
        readString();
    }
}

int PropertyReader::readCount(int leastBytesPerItem)
{
    const int count = readInteger();
    // At 4 bytes per item, a count of 1000 needs 4000 bytes left. A negative count is refused too,
    // as long as leastBytesPerItem is above 0.
    require(qint64(count) * leastBytesPerItem);
    return count;
}

QByteArray PropertyReader::readName()
{
    return readBytes(readByte());
}

quint8 PropertyReader::readByte()
{
    require(1);
    return quint8(bytes_.at(position_++));
}

qint32 PropertyReader::readInt32()
{
    return qFromLittleEndian<qint32>(readBytes(4).constData());
}

QByteArray PropertyReader::readBytes(qint64 count)
{
    require(count);
    position_ += count;
    return bytes_.mid(position_ - count, count);
}

PropertyTag PropertyReader::nextTag() const
{
    require(1);
    return PropertyTag(bytes_.at(position_));
}

void PropertyReader::failInvalidValue()
{
    throw Error("Ogiltigt värde i lagrade data.");
}

PropertyTag PropertyReader::readTag()
{
    return PropertyTag(readByte());
}

void PropertyReader::require(qint64 count) const
{
    // Comparing with what remains, instead of adding to position_, cannot overflow.
    if (count < 0 || count > remaining())
        throw Error("Lagrade data tar slut för tidigt.");
}

} // namespace orvand
