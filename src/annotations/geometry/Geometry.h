#pragma once
// Distances, angles and areas on whole-pixel points, with y pointing down.

#include <QPolygon>

namespace orvand {

constexpr int kLineHitTolerance = 4;

/// The square of that half-size around a point, without its right and bottom edges.
QRect squareAround(QPoint centre, int halfSize);
QRect inset(const QRect& rect, int by);

bool PointNearSegment(QPoint a, QPoint b, QPoint point, int tolerance);

double polylineLength(const QPolygon& points);

/// In pixels, of a polygon whose last point repeats the first. A triangle's area is computed;
/// for more corners the covered pixels are counted, by the even-odd rule.
qint64 PolygonArea(const QPolygon& closed);

/// The direction from `second` to `first`, counter-clockwise from the right: 0 <= degrees < 360.
double LineAngle(QPoint first, QPoint second);

/// The turn from the arm b-a to the arm c-d, counter-clockwise: -180 <= degrees <= 180.
double AngleBetweenLines(QPoint a, QPoint b, QPoint c, QPoint d);

} // namespace orvand
