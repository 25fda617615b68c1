#pragma once
// A frame that shows a small picture centred and unscaled, and passes the mouse on.

#include <QFrame>
#include <QImage>

#include <functional>

namespace orvand {

class PictureView : public QFrame {
public:
    /// `size` is the least room for the picture, inside the frame.
    PictureView(const QString& name, QSize size);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    /// A press, a move or a release, with its position inside the frame.
    std::function<void(const QMouseEvent& event, QPoint position)> onMouse;
    std::function<void()> onResized;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace orvand
