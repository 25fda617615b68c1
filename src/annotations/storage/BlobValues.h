#pragma once
// The compound values of annotation blobs: colours, enumerations, points and bitmaps.

#include "annotations/model/AnnotationColor.h"
#include "annotations/storage/PropertyStream.h"

#include <QPolygon>
#include <QRect>

namespace orvand {

/// No blob or trailer body is inflated beyond this.
constexpr qsizetype kLargestAnnotationData = qsizetype(128) << 20;

void writeColor(PropertyWriter& out, AnnotationColor color);
AnnotationColor readColor(PropertyReader& in);

/// Left, top, width and height.
void writeBounds(PropertyWriter& out, const QRect& bounds);
QRect readBounds(PropertyReader& in);

/// The count, then x and y of each point.
void writePoints(PropertyWriter& out, const QPolygon& points);
QPolygon readPoints(PropertyReader& in);

/// A position or size, refused when it is so large that arithmetic on it could overflow.
int readCoordinate(PropertyReader& in);

template <class Enum>
void writeOrdinal(PropertyWriter& out, Enum value)
{
    out.writeInteger(int(value));
}

template <class Enum>
Enum readOrdinal(PropertyReader& in, Enum last)
{
    const int ordinal = in.readInteger();
    if (ordinal < 0 || ordinal > int(last))
        PropertyReader::failInvalidValue();
    return Enum(ordinal);
}

/// Two upper-case hexadecimal digits for each byte of a BMP file.
QString BitmapToHexString(const QByteArray& bitmapFile);
/// Ignores a last unpaired character; throws for anything but hexadecimal digits.
QByteArray HexStringToBitmap(const QString& text);

} // namespace orvand
