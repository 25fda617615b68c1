/*
 * Paints a picture in the middle of a sunken frame and hands mouse and resize events to optional
 * callbacks. Mouse positions count from the inside of the frame, not from the picture's corner.
 */
#include "imaging/dialogs/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvand {

PictureView::PictureView(const QString& name, QSize size)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(size + 2 * QSize(frameWidth(), frameWidth()));
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void PictureView::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

bool PictureView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // With a callback set, the mouse event ends here and QFrame does not see it.
        if (onMouse) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            onMouse(mouse, mouse.pos() - contentsRect().topLeft());
            return true;
        }
        break;
    case QEvent::Resize:
        if (onResized)
            onResized();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.fillRect(room, QColor(32, 32, 32));
    const QSize spare = room.size() - picture_.size();
    painter.drawImage(room.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), picture_);
    // Drawn last, because a picture larger than the room has negative spare and would cover the
    // frame.
    drawFrame(&painter);
}

} // namespace orvand
