#pragma once
// The eight handles on the corners and sides of a box, and what dragging one does to the box.

#include <QRect>

namespace orvand {

constexpr int kGrabHandleHalfSize = 4;

enum class TKCBorderPosition {
    bpNone,
    bpLeftTop,
    bpTopMiddle,
    bpRightTop,
    bpRightMiddle,
    bpRightBottom,
    bpBottomMiddle,
    bpLeftBottom,
    bpLeftMiddle,
};

constexpr int kGrabHandleCount = 8;

/// bpNone gives the top-left corner.
QPoint GrabHandlePoint(const QRect& box, TKCBorderPosition position);
QRect GrabHandleRect(const QRect& box, TKCBorderPosition position);
/// The first handle that holds the point, else bpNone.
TKCBorderPosition GrabHandleAtPoint(const QRect& box, QPoint point);

/// Moves the handle's edges, or the whole box for bpNone. The size may become negative.
QRect dragHandle(const QRect& box, TKCBorderPosition position, QPoint movement);

} // namespace orvand
