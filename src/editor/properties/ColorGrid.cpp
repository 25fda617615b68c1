/*
 * Draws sixteen colours in two rows of eight and reports the pair of chosen colours when a cell is
 * pressed. Painting and hit testing both go through cell(), so they agree on where a colour is.
 * setColors changes the marks without emitting picked, so showing colours is not mistaken for a
 * choice.
 */
#include "editor/properties/ColorGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace orvand {

namespace {

constexpr int kColumns = 8;
constexpr std::array<QRgb, 16> kColors{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

} // namespace

ColorGrid::ColorGrid()
{
    setObjectName("colorGrid");
    setToolTip("Vänster musknapp väljer förgrundsfärg, höger bakgrundsfärg");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keeps a right press from opening a parent's context menu, since it is used to pick the
    // background.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QSize ColorGrid::sizeHint() const
{
    const int side = fontMetrics().height() + 4;
    return {kColumns * side, 2 * side};
}

void ColorGrid::setColors(const QColor& foreground, const QColor& background)
{
    foreground_ = foreground;
    background_ = background;
    update();
}

QRect ColorGrid::cell(int index) const
{
    // Whole pixels per cell: a width of 203 gives cells of 25, and the last 3 pixels belong to
    // none. Index 10 is column 2 in the second row.
    const QSize size(width() / kColumns, height() / 2);
    return {QPoint(index % kColumns * size.width(), index / kColumns * size.height()), size};
}

void ColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < int(kColors.size()); ++i) {
        // QColor takes an QRgb as opaque, so the table needs no alpha and rgb() can be compared
        // below.
        const QColor color(kColors[i]);
        painter.setPen(Qt::darkGray);
        painter.setBrush(color);
        painter.drawRect(cell(i).adjusted(0, 0, -2, -2));

        const bool foreground = color.rgb() == foreground_.rgb();
        const bool background = color.rgb() == background_.rgb();
        // White letters go on dark cells: pure blue has a grey value of 39 and gets white, pure
        // green has 127 and gets black.
        painter.setPen(qGray(color.rgb()) < 110 ? Qt::white : Qt::black);
        if (foreground || background)
            painter.drawText(cell(i), Qt::AlignCenter, !background ? "FG" : foreground ? "FB" : "BG");
    }
}

void ColorGrid::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < int(kColors.size()); ++i) {
        if (!cell(i).contains(event->pos()))
            continue;
        (event->button() == Qt::RightButton ? background_ : foreground_) = QColor(kColors[i]);
        update();
        Q_EMIT picked(foreground_, background_);
    }
}

} // namespace orvand
