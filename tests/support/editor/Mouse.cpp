/*
 * Sends mouse and wheel events straight to one widget, without the window system. Position and
 * held buttons carry over between calls, and the larger gestures are built from the smaller ones.
 */
#include "support/editor/Mouse.h"

#include <QApplication>
#include <QMouseEvent>

namespace orvand {

void Mouse::moveTo(QPoint point)
{
    position_ = point;
    send(QEvent::MouseMove, Qt::NoButton);
}

void Mouse::press(QPoint point, Qt::MouseButton button)
{
    moveTo(point);
    // Qt's buttons() gives the state after the event, so a press adds its button before sending
    // and a release removes it before sending.
    buttons_ |= button;
    send(QEvent::MouseButtonPress, button);
}

void Mouse::release(Qt::MouseButton button)
{
    buttons_.setFlag(button, false);
    send(QEvent::MouseButtonRelease, button);
}

void Mouse::click(QPoint point, Qt::MouseButton button)
{
    press(point, button);
    release(button);
}

void Mouse::doubleClick(QPoint point)
{
    // Qt reports the second press of a double click as MouseButtonDblClick, in place of a
    // MouseButtonPress.
    click(point);
    buttons_ |= Qt::LeftButton;
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    release();
}

void Mouse::drag(QPoint from, QPoint to, Qt::MouseButton button)
{
    press(from, button);
    // The longer axis sets the count: (0, 0) to (10, 4) takes 10 moves, the fifth to (5, 2). Equal
    // points take none, so nothing is divided by zero.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int step = 1; step <= steps; ++step)
        moveTo(from + (to - from) * (double(step) / steps));
    release(button);
}

void Mouse::wheel(QPoint point, int notches)
{
    // Qt counts turning away from the user as positive, hence the minus: 2 notches give -240.
    QWheelEvent event(point, widget_.mapToGlobal(point), {},
                      {0, -notches * QWheelEvent::DefaultDeltasPerStep}, buttons_, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget_, &event);
}

void Mouse::send(QEvent::Type type, Qt::MouseButton button)
{
    QMouseEvent event(type, position_, widget_.mapToGlobal(position_), button, buttons_, modifiers);
    QApplication::sendEvent(&widget_, &event);
}

} // namespace orvand
