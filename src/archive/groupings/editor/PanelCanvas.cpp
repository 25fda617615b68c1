/*
 * Paints the panels and lets the mouse select, move and resize them in steps of the grid. A press
 * records the pointer and the bounds, a move works out new bounds from that record, and a release
 * ends the hold. Dragging changes the entry in panels_ itself, then updates the canvas size and
 * emits panelDragged. Painting and hit testing agree on the order: the selected panel lies on top,
 * and among the others a later one covers an earlier one.
 */
#include "archive/groupings/editor/PanelCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace orvand {
namespace {

constexpr int kSmallestSide = 20;
constexpr int kSpareRoom = 20;
constexpr QColor kGridColor(0x80, 0x80, 0x80);
constexpr QColor kVisibleAreaColor(0x00, 0x80, 0x00);

} // namespace

PanelCanvas::PanelCanvas(QList<GroupPanel>& panels, QSize visibleArea)
    : panels_(panels), visibleArea_(visibleArea)
{
    setObjectName("canvas");
    // The right button takes part in resizing, so it must not open a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    panelsChanged();
}

void PanelCanvas::setGridStep(int pixels)
{
    step_ = pixels;
    update();
}

void PanelCanvas::setSelected(int index)
{
    selected_ = index;
    update();
}

void PanelCanvas::panelsChanged()
{
    // At least one pixel at the origin, since uniting a null rectangle with another drops it: a
    // panel from 100 to 190 would then count as 90 wide instead of 190.
    QRect all(QPoint(), visibleArea_.expandedTo({1, 1}));
    for (const GroupPanel& panel : std::as_const(panels_))
        all |= panel.bounds;
    // The spare room lets the outermost panel be dragged further, and the canvas grows along with
    // it.
    setMinimumSize(all.size() + QSize(kSpareRoom, kSpareRoom));
    update();
}

void PanelCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    // With a step of 1 the lines would fill the whole canvas.
    if (step_ > 1)
        paintGrid(painter, event->rect());
    for (int index = 0; index < panels_.size(); ++index)
        if (index != selected_)
            paintPanel(painter, index);
    if (selected_ >= 0 && selected_ < panels_.size())
        paintPanel(painter, selected_);
}

void PanelCanvas::paintGrid(QPainter& painter, const QRect& area) const
{
    painter.setPen(kGridColor);
    // Begins at the multiple of the step at or before the area, so that partial repaints fit
    // together: 37 with a step of 10 begins at 30.
    for (int x = area.left() / step_ * step_; x <= area.right(); x += step_)
        painter.drawLine(x, area.top(), x, area.bottom());
    for (int y = area.top() / step_ * step_; y <= area.bottom(); y += step_)
        painter.drawLine(area.left(), y, area.right(), y);
    if (visibleArea_.isEmpty())
        return;
    const QPoint corner(visibleArea_.width(), visibleArea_.height());
    painter.setPen(QPen(kVisibleAreaColor, 2));
    painter.drawPolyline(QPolygon({{0, corner.y()}, corner, {corner.x(), 0}}));
}

void PanelCanvas::paintPanel(QPainter& painter, int index) const
{
    const GroupPanel& panel = panels_.at(index);
    const bool selected = index == selected_;
    const QBrush fill = selected ? QBrush(Qt::cyan) : palette().button();
    qDrawPlainRect(&painter, panel.bounds, palette().color(QPalette::Shadow), 1, &fill);
    painter.setPen(selected ? QColor(Qt::black) : palette().color(QPalette::ButtonText));
    painter.drawText(panel.bounds.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, panel.Caption);
}

int PanelCanvas::panelAt(const QPoint& position) const
{
    if (selected_ >= 0 && panels_.value(selected_).bounds.contains(position))
        return selected_;
    int index = int(panels_.size()) - 1;
    while (index >= 0 && !panels_.at(index).bounds.contains(position))
        --index;
    return index;
}

int PanelCanvas::snapped(int value, int least) const
{
    // Rounds down after clamping, so the result can be below least: 3 with a step of 10 gives 0.
    // The step must not be 0 here.
    return std::clamp(value, least, kLargestPanelMeasure) / step_ * step_;
}

void PanelCanvas::mousePressEvent(QMouseEvent* event)
{
    // A second button keeps the panel that the first one took.
    if (event->buttons() == event->button()) {
        const int index = panelAt(event->pos());
        // A press beside the panels keeps the selection but holds nothing, so the moves that
        // follow have no effect.
        holding_ = index >= 0;
        if (holding_) {
            setSelected(index);
            Q_EMIT panelPressed(index);
        }
    }
    // Recorded at every press, also that of a second button, so that resizing begins where the
    // move has come to.
    pressedAt_ = event->pos();
    boundsAtPress_ = panels_.value(selected_).bounds;
}

void PanelCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!holding_ || selected_ < 0 || !event->buttons().testFlag(Qt::LeftButton))
        return;
    QRect& bounds = panels_[selected_].bounds;
    // Measured from the press and not from the last move, or the pixels lost to snapping would add
    // up.
    const QPoint way = event->pos() - pressedAt_;
    if (event->buttons() == Qt::LeftButton) {
        bounds.moveTo(snapped(boundsAtPress_.left() + way.x(), 1),
                      snapped(boundsAtPress_.top() + way.y(), 1));
    } else if (event->buttons() == (Qt::LeftButton | Qt::RightButton)) {
        // At least one cell, or a coarse grid would round a panel away.
        const int least = std::max(kSmallestSide, step_);
        bounds.setSize({snapped(boundsAtPress_.width() + way.x(), least),
                        snapped(boundsAtPress_.height() + way.y(), least)});
    }
    panelsChanged();
    Q_EMIT panelDragged(bounds);
}

void PanelCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // The button that is still held must not carry off a panel that was just resized.
    holding_ = false;
}

} // namespace orvand
