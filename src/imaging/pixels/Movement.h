#pragma once
// Where mirroring, turning and resizing take the points of a picture, so that what is drawn on it
// can follow. Points are measured from the picture's top-left corner, not from a pixel's middle.

#include <QTransform>

namespace orvand {

/// Horizontal exchanges left and right.
QTransform mirrorMovement(QSize size, Qt::Orientation orientation);
/// That of rotateQuarters.
QTransform quarterMovement(QSize size, int quarters);
/// That of RotateBitmap, which gave a picture of the size `result`.
QTransform turnMovement(QSize size, QSize result, int degrees, QPointF centre);
QTransform resizeMovement(QSize size, QSize result);

} // namespace orvand
