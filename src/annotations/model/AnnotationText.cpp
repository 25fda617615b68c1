/*
 * Lays out wrapped text for both measuring and drawing. height and paint go through the same
 * layOut and font, so a measured height holds for the painted text as long as width and scale
 * agree. The load functions must read in the order in which the save functions write.
 */
#include "annotations/model/AnnotationText.h"

#include "annotations/storage/BlobValues.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QTextLayout>

namespace orvand {

namespace {

/// Breaks the lines as a text editor does, and returns their height.
int layOut(QTextLayout& layout, QString text, const QFont& font, int width)
{
    // CR LF comes first in the pattern, so that the pair becomes one break and not two.
    // QTextLayout starts a new line at the separator character.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    layout.setText(text.replace(lineBreak, QString(QChar::LineSeparator)));
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max(width, 1));
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

} // namespace

QFont AnnotationText::font(double scale) const
{
    constexpr int kTallest = 2000;
    // 8 points give 8 * 96 / 72 = 10.67, so 11 pixels at scale 1 and 21 at scale 2; -12 gives 12
    // pixels at scale 1. The clamp turns size 0 into 1, because Qt wants a pixel size above zero.
    const double pixels = FontSize < 0 ? -double(FontSize) : FontSize * 96.0 / 72;
    QFont result(FontName);
    result.setPixelSize(std::clamp(roundHalfEven(pixels * scale), 1, kTallest));
    return result;
}

int AnnotationText::height(int width, double scale) const
{
    QTextLayout layout;
    return layOut(layout, Text, font(scale), width);
}

void AnnotationText::paint(QPainter& painter, const QRect& area, const QColor& color, double scale) const
{
    QTextLayout layout;
    layOut(layout, Text, font(scale), area.width());
    painter.setPen(color);
    // Takes back the half-pixel shift that beginDrawing gives the painter for the sake of lines.
    layout.draw(&painter, area.topLeft() - QPointF(0.5, 0.5));
}

void AnnotationText::save(PropertyWriter& out) const
{
    out.writeString(Text);
    saveFont(out);
}

void AnnotationText::load(PropertyReader& in)
{
    Text = in.readString();
    loadFont(in);
}

void AnnotationText::saveFont(PropertyWriter& out) const
{
    out.writeString(FontName);
    out.writeInteger(FontSize);
    writeColor(out, FontColor);
}

void AnnotationText::loadFont(PropertyReader& in)
{
    FontName = in.readString();
    FontSize = in.readInteger();
    FontColor = readColor(in);
}

} // namespace orvand
