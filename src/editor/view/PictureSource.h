#pragma once
// Where a zoom view gets its pixels. It asks only for the part that is in view, at the size it has
// on the screen, so a source can window or filter a large picture at the cost of one screenful.

#include <QImage>
#include <QRectF>

#include <functional>

namespace orvand {

class PictureSource {
public:
    virtual ~PictureSource() = default;

    virtual QSize size() const = 0;

    /// `region` (image pixels, inside the picture) stretched to exactly `target`, as RGB32. Without
    /// `smooth`, target pixel x shows the image pixel at region.x() + (x + 0.5) * region.width() /
    /// target.width().
    virtual QImage render(const QRectF& region, QSize target, bool smooth) const = 0;

    using RowsDone = std::function<void(int first, int end)>;
    /// The same, into a 32-bit picture that is there already. `done` is told of each finished band of
    /// rows, perhaps on another thread, while they are still in the processor's cache.
    virtual void renderInto(QImage& target, const QRectF& region, bool smooth, const RowsDone& done) const;
};

} // namespace orvand
