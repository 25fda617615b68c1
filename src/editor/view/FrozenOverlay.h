#pragma once
// A drawing that is made once and then laid over a changing picture many times. Only the pixels
// that it covers are kept.

#include <QImage>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace orvand {

class PixelRows;

class FrozenOverlay {
public:
    /// `size` is the widget's, in the screen's pixels.
    FrozenOverlay(const QWidget& widget, QSize size, const std::function<void(QPainter&)>& draw);

    QSize size() const { return size_; }
    /// Over the rows from `first` up to `end` of an opaque picture of the overlay's size.
    void layOver(const PixelRows& rows, int first, int end) const;

private:
    struct Pixel {
        QPoint place;
        QRgb premultiplied;
    };

    QSize size_;
    std::vector<Pixel> pixels_;
};

} // namespace orvand
