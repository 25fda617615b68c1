#include "core/widgets/ButtonRow.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace orvand {

ButtonRow::ButtonRow(QWidget* buttons, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWidgetResizable(true);
    setWidget(buttons);
}

QSize ButtonRow::sizeHint() const
{
    return {widget()->sizeHint().width(), neededHeight(width())};
}

QSize ButtonRow::minimumSizeHint() const
{
    return {0, neededHeight(width())};
}

void ButtonRow::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (neededHeight(event->size().width()) != neededHeight(event->oldSize().width()))
        updateGeometry();
}

int ButtonRow::neededHeight(int width) const
{
    const bool scrolls = width < widget()->minimumSizeHint().width();
    return widget()->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
}

} // namespace orvand
