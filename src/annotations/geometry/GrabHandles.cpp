/*
 * Places, finds and drags the handles of a box, all from one table indexed by the handle's
 * ordinal. The table's order must therefore follow TKCBorderPosition, and the same halves that
 * place a handle also tell which edges it moves.
 */
#include "annotations/geometry/GrabHandles.h"

#include "annotations/geometry/Geometry.h"

namespace orvand {

namespace {

/// Each handle's place in halves of the width and the height.
constexpr QPoint kHalves[] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};

} // namespace

QPoint GrabHandlePoint(const QRect& box, TKCBorderPosition position)
{
    const QPoint halves = kHalves[int(position)];
    return box.topLeft() + QPoint(box.width() * halves.x() / 2, box.height() * halves.y() / 2);
}

QRect GrabHandleRect(const QRect& box, TKCBorderPosition position)
{
    if (position == TKCBorderPosition::bpNone)
        return box;
    return squareAround(GrabHandlePoint(box, position), kGrabHandleHalfSize);
}

TKCBorderPosition GrabHandleAtPoint(const QRect& box, QPoint point)
{
    // Handles overlap on a small box, and then the lower ordinal wins.
    for (int i = 1; i <= kGrabHandleCount; ++i)
        if (GrabHandleRect(box, TKCBorderPosition(i)).contains(point))
            return TKCBorderPosition(i);
    return TKCBorderPosition::bpNone;
}

QRect dragHandle(const QRect& box, TKCBorderPosition position, QPoint movement)
{
    if (position == TKCBorderPosition::bpNone)
        return box.translated(movement);
    const QPoint halves = kHalves[int(position)];
    // A half of 1 moves no edge on that axis: dragging bpRightMiddle by (5, 7) turns a 20 x 10 box
    // into 25 x 10.
    return box.adjusted(halves.x() == 0 ? movement.x() : 0, halves.y() == 0 ? movement.y() : 0,
                        halves.x() == 2 ? movement.x() : 0, halves.y() == 2 ? movement.y() : 0);
}

} // namespace orvand
