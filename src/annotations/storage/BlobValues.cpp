/*
 * Breaks the compound values of annotation blobs into the simple values of the property stream and
 * puts them together again. Each reader must take the parts in the order its writer puts them, as
 * nothing in the stream names them.
 */
#include "annotations/storage/BlobValues.h"

namespace orvand {

void writeColor(PropertyWriter& out, AnnotationColor color)
{
    out.writeString(color.text());
}

AnnotationColor readColor(PropertyReader& in)
{
    return AnnotationColor::fromText(in.readString());
}

void writeBounds(PropertyWriter& out, const QRect& bounds)
{
    for (const int value : {bounds.x(), bounds.y(), bounds.width(), bounds.height()})
        out.writeInteger(value);
}

QRect readBounds(PropertyReader& in)
{
    // Braces evaluate from left to right.
    return QRect{readCoordinate(in), readCoordinate(in), readCoordinate(in), readCoordinate(in)};
}

void writePoints(PropertyWriter& out, const QPolygon& points)
{
    out.writeInteger(int(points.size()));
    for (const QPoint point : points) {
        out.writeInteger(point.x());
        out.writeInteger(point.y());
    }
}

QPolygon readPoints(PropertyReader& in)
{
    constexpr int kLeastBytesPerPoint = 4;
    // The polygon gets its full size from the count before any point is read.
    QPolygon points(in.readCount(kLeastBytesPerPoint));
    for (QPoint& point : points)
        point = QPoint{readCoordinate(in), readCoordinate(in)};
    return points;
}

int readCoordinate(PropertyReader& in)
{
    // The limit is 4194304 either way, itself allowed. An int holds about 512 times that, which
    // leaves room for sums and moderate scaling.
    constexpr int kFarthest = 1 << 22;
    const int value = in.readInteger();
    if (value < -kFarthest || value > kFarthest)
        PropertyReader::failInvalidValue();
    return value;
}

QString BitmapToHexString(const QByteArray& bitmapFile)
{
    return QString::fromLatin1(bitmapFile.toHex().toUpper());
}

QByteArray HexStringToBitmap(const QString& text)
{
    // Rounds down to an even length: "A1B" has 3 characters, 3 / 2 * 2 is 2, and "A1" remains.
    const QByteArray digits = text.left(text.size() / 2 * 2).toLatin1();
    // fromHex silently skips characters that are not digits, which would shift the following
    // bytes, so they are refused first. The unsigned parameter matters because isxdigit is
    // undefined for negative values.
    if (!std::ranges::all_of(digits, [](unsigned char digit) { return std::isxdigit(digit); }))
        PropertyReader::failInvalidValue();
    return QByteArray::fromHex(digits);
}

} // namespace orvand
