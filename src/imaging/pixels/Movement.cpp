/*
 * Builds the transforms that carry points along when a picture is mirrored, turned or scaled; in
 * each chain QTransform applies the call written last first, so a mirror negates x before shifting
 * it by the width.
 */
#include "imaging/pixels/Movement.h"

namespace orvand {

QTransform mirrorMovement(QSize size, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal)
        return QTransform().translate(size.width(), 0).scale(-1, 1);
    return QTransform().translate(0, size.height()).scale(1, -1);
}

QTransform quarterMovement(QSize size, int quarters)
{
    return turnMovement(size, quarters % 2 ? size.transposed() : size, quarters * 90,
                        QRectF({}, size).center());
}

QTransform turnMovement(QSize size, QSize result, int degrees, QPointF centre)
{
    // Turning 100 x 50 into 50 x 100 gives (-25, 25), which puts the centre (50, 25) at (25, 50).
    const QSizeF margin = QSizeF(result - size) / 2;
    return QTransform()
        .translate(centre.x() + margin.width(), centre.y() + margin.height())
        .rotate(degrees)
        .translate(-centre.x(), -centre.y());
}

QTransform resizeMovement(QSize size, QSize result)
{
    return QTransform::fromScale(double(result.width()) / size.width(),
                                 double(result.height()) / size.height());
}

} // namespace orvand
