#pragma once
// A mouse over one widget that remembers which buttons are down, for tests that drag.

#include <QWidget>

namespace orvand {

class Mouse {
public:
    explicit Mouse(QWidget& widget) : widget_(widget) {}

    void moveTo(QPoint point);
    void press(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void release(Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPoint point);
    /// In steps of one pixel, as a hand does.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    /// Positive notches turn the wheel towards the user.
    void wheel(QPoint point, int notches);

    Qt::KeyboardModifiers modifiers;

private:
    void send(QEvent::Type type, Qt::MouseButton button);

    QWidget& widget_;
    QPoint position_;
    Qt::MouseButtons buttons_;
};

} // namespace orvand
