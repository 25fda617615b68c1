#pragma once
// A colour as annotations store it: 0x00BBGGRR, or a named system colour that keeps its name
// through loading and saving.

#include <QColor>
#include <QString>

namespace orvand {

class AnnotationColor {
public:
    /// The system's colour for window text.
    AnnotationColor() = default;
    AnnotationColor(const QColor& color);
    AnnotationColor(Qt::GlobalColor color) : AnnotationColor(QColor(color)) {}

    /// An identifier such as "clRed", "$" and hexadecimal digits, or a decimal number. Throws otherwise.
    static AnnotationColor fromText(const QString& text);
    QString text() const;
    QColor color() const;

    bool operator==(const AnnotationColor&) const = default;

    static constexpr quint32 kWindowText = 0xFF000008;

private:
    quint32 value_ = kWindowText;
};

} // namespace orvand
