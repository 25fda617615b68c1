/*
 * Converts annotation colours between their text, their stored number and QColor. A table of names
 * serves both directions, so a named colour is written back under its name.
 */
#include "annotations/model/AnnotationColor.h"

#include "annotations/storage/PropertyStream.h"
#include "core/util/Formats.h"

namespace orvand {

namespace {

struct NamedColor {
    const char* name;
    quint32 value;
};

// Blue is the high byte and red the low one, so 0x000080 is a dark red and 0x800000 a dark blue.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clWindowText", AnnotationColor::kWindowText},
};

} // namespace

AnnotationColor::AnnotationColor(const QColor& color) : value_(quint32(storedColor(color))) {}

AnnotationColor AnnotationColor::fromText(const QString& text)
{
    AnnotationColor result;
    if (text.startsWith("cl", Qt::CaseInsensitive)) {
        // A name that we lack keeps the default colour: it is not worth losing the annotation over.
        for (const NamedColor& named : kNamedColors)
            if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                result.value_ = named.value;
        return result;
    }
    bool ok = false;
    // Decimal text is read as signed, so -16777208 yields 0xFF000008, the window text colour.
    result.value_ = text.startsWith('$') ? text.mid(1).toUInt(&ok, 16) : quint32(text.toInt(&ok));
    if (!ok)
        PropertyReader::failInvalidValue();
    return result;
}

QString AnnotationColor::text() const
{
    // A number that equals a named colour also gets the name: "$0000FF" comes back as "clRed".
    for (const NamedColor& named : kNamedColors)
        if (named.value == value_)
            return named.name;
    // The eight digits after "$" are a form that fromText reads back to the same value.
    return QString::asprintf("$%08X", value_);
}

QColor AnnotationColor::color() const
{
    // Always black: a print must not depend on the desktop's theme.
    return value_ == kWindowText ? QColor(Qt::black) : colorFromStored(qint32(value_));
}

} // namespace orvand
