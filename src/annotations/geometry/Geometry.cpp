/*
 * Hit tests, lengths, areas and angles computed from whole-pixel points, with no state kept
 * between calls. The segment test narrows the candidates to a grown box, then compares the point
 * with two shifted copies of the line. The angle between two arms is the folded difference of
 * their line angles.
 */
#include "annotations/geometry/Geometry.h"

#include "platform/Rounding.h"

#include <QRegion>
#include <QtMath>

namespace orvand {

namespace {

/// The y, at x, of the line through a and b moved sideways by `shift`.
int ShiftedLineY(int x, QPoint a, QPoint b, QPoint shift)
{
    const double slope = double(b.y() - a.y()) / (b.x() - a.x());
    return roundHalfEven(slope * (x - shift.x() - a.x()) + a.y() + shift.y());
}

double distance(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

QRect squareAround(QPoint centre, int halfSize)
{
    return {centre.x() - halfSize, centre.y() - halfSize, 2 * halfSize, 2 * halfSize};
}

QRect inset(const QRect& rect, int by)
{
    return rect.adjusted(by, by, -by, -by);
}

bool PointNearSegment(QPoint a, QPoint b, QPoint point, int tolerance)
{
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    // A vertical segment would divide by zero in ShiftedLineY. Its ends do not count here, so a
    // segment of zero length is never hit.
    if (left == right)
        return point.y() > top && point.y() < bottom && std::abs(point.x() - left) <= tolerance;
    if (!inset(QRect(left, top, right - left, bottom - top), -tolerance).contains(point))
        return false;
    // The band between the line moved diagonally to either side, away from its own direction.
    const bool falling = (b.y() > a.y()) == (b.x() > a.x());
    // From (0, 0) to (10, 10) with tolerance 4 the shift is (4, -4), so at x = 5 the band runs
    // from y = -3 to y = 13.
    const QPoint shift(falling ? tolerance : -tolerance, -tolerance);
    return ShiftedLineY(point.x(), a, b, shift) <= point.y() &&
           point.y() <= ShiftedLineY(point.x(), a, b, -shift);
}

double polylineLength(const QPolygon& points)
{
    double length = 0;
    for (int i = 1; i < points.size(); ++i)
        length += distance(points[i - 1], points[i]);
    return length;
}

qint64 PolygonArea(const QPolygon& closed)
{
    if (closed.size() < 4)
        return 0;
    if (closed.size() == 4) {
        const QPointF u = closed[1] - closed[0], v = closed[2] - closed[0];
        return roundHalfEven(std::abs(u.x() * v.y() - u.y() * v.x()) / 2);
    }
    qint64 area = 0;
    // The rectangles of a QRegion do not overlap, so no pixel is counted twice.
    for (const QRect& run : QRegion(QPolygon(closed.first(closed.size() - 1)), Qt::OddEvenFill))
        area += qint64(run.width()) * run.height();
    return area;
}

double LineAngle(QPoint first, QPoint second)
{
    const double degrees =
        qRadiansToDegrees(std::atan2(first.y() - second.y(), second.x() - first.x())) + 180;
    // A half turn from atan2 becomes 360 here and has to wrap to 0, as for first (10, 0) and
    // second (0, 0).
    return degrees >= 360 ? degrees - 360 : degrees;
}

double AngleBetweenLines(QPoint a, QPoint b, QPoint c, QPoint d)
{
    // Both angles lie in [0, 360), so one correction is enough: 350 - 10 = 340 becomes -20.
    const double turn = LineAngle(d, c) - LineAngle(a, b);
    if (turn >= 180)
        return turn - 360;
    return turn <= -180 ? turn + 360 : turn;
}

} // namespace orvand
