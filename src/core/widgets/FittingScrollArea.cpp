#include "core/widgets/FittingScrollArea.h"

#include <QCoreApplication>
#include <QEvent>

namespace orvand {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    content->installEventFilter(this);
}

QSize FittingScrollArea::sizeHint() const
{
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content tells only itself that its least size changed; the area then fits it anew.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace orvand
