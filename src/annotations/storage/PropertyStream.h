#pragma once
// The tagged binary values that annotation blobs and stored grouping panels are made of:
// one tag byte, then a little-endian payload.

#include <QByteArray>
#include <QStringList>

namespace orvand {

enum class PropertyTag : quint8 {
    End = 0,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    ShortString = 6,
    Identifier = 7,
    False = 8,
    True = 9,
    Set = 11,
    LongString = 12,
    WideString = 18,
    Utf8String = 20,
};

class PropertyWriter {
public:
    void writeInteger(int value);
    void writeBoolean(bool value);
    void writeString(const QString& text);
    void writeIdentifier(const QByteArray& name);
    void writeSet(const QByteArrayList& members);

    /// Without a tag: a length byte and the characters, as class and property names are written.
    void writeName(const QByteArray& name);
    void writeByte(quint8 value);
    void writeInt32(qint32 value);
    void writeBytes(QByteArrayView bytes);

    const QByteArray& bytes() const { return bytes_; }

private:
    void writeTag(PropertyTag tag);

    QByteArray bytes_;
};

/// Every read throws Error when the data ends early or holds another kind of value.
class PropertyReader {
public:
    explicit PropertyReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    int readInteger();
    bool readBoolean();
    QString readString();
    QByteArray readIdentifier();
    QByteArrayList readSet();
    void skipValue();

    /// An integer that counts items, refused when the remaining data cannot hold that many.
    int readCount(int leastBytesPerItem);

    /// Without a tag. An empty name ends a list of properties.
    QByteArray readName();
    quint8 readByte();
    qint32 readInt32();
    QByteArray readBytes(qint64 count);

    PropertyTag nextTag() const;
    qsizetype remaining() const { return bytes_.size() - position_; }

    [[noreturn]] static void failInvalidValue();

private:
    PropertyTag readTag();
    void require(qint64 count) const;

    QByteArray bytes_;
    qsizetype position_ = 0;
};

} // namespace orvand
