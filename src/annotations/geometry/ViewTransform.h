#pragma once
// The one mapping between image pixels and the pixels of whatever shows the image.
// The default is 1:1 with no scrolling, as used when annotations are burnt into a picture.

#include "platform/Rounding.h"

#include <QPolygon>
#include <QRectF>

namespace orvand {

struct ViewTransform {
    double scale = 1; ///< view pixels per image pixel; positive
    QPointF origin;   ///< where the image's top-left corner lies in the view

    QPointF toView(QPointF image) const { return image * scale + origin; }
    QPointF toImage(QPointF view) const { return (view - origin) / scale; }
    QRectF toView(const QRectF& image) const { return {toView(image.topLeft()), image.size() * scale}; }
    QRectF toImage(const QRectF& view) const { return {toImage(view.topLeft()), view.size() / scale}; }

    QPoint viewPixel(QPointF image) const { return rounded(toView(image)); }
    QPoint imagePixel(QPointF view) const { return rounded(toImage(view)); }
    QPolygon viewPixels(QPolygon image) const
    {
        for (QPoint& point : image)
            point = viewPixel(point);
        return image;
    }

    /// The whole image pixels that a mouse movement amounts to.
    QPoint imageDistance(QPoint view) const { return rounded(QPointF(view) / scale); }

    static QPoint rounded(QPointF point) { return {roundHalfEven(point.x()), roundHalfEven(point.y())}; }

    bool operator==(const ViewTransform&) const = default;
};

} // namespace orvand
