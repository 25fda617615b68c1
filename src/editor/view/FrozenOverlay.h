#pragma once
// A drawing that is made once and then laid over a changing picture many times. Only the pixels
// that it covers are kept.

#include <QImage>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace orvand {

class FrozenOverlay {
public:
    /// `size` is the widget's, in the screen's pixels.
    FrozenOverlay(const QWidget& widget, QSize size, const std::function<void(QPainter&)>& draw);

    QSize size() const { return size_; }
    /// `picture` is opaque, has 32 bits and is of the overlay's size.
    void layOver(QImage& picture) const;

private:
    struct Pixel {
        QPoint place;
        QRgb premultiplied;
    };

    QSize size_;
    std::vector<Pixel> pixels_;
};

} // namespace orvand
