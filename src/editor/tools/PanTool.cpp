/*
 * Pans by moving the view's centre against the mouse; last_ holds the previous mouse position and
 * is empty when no drag is going on.
 */
#include "editor/tools/PanTool.h"

#include "editor/view/TMagnifierImage.h"

namespace orvand {

bool PanTool::mousePress(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || (active_ == Active::WhenZoomed && view().isFitted()))
        return false;
    last_ = event.pos();
    return true;
}

bool PanTool::mouseMove(const QMouseEvent& event)
{
    if (!last_)
        return false;
    // Dragging 40 pixels to the right at factor 2 moves the centre 20 picture points to the left.
    const QPointF back = *last_ - event.pos();
    last_ = event.pos();
    view().SetPortCenter(view().GetPortCenter() + back / view().GetFactor());
    return true;
}

bool PanTool::mouseRelease(const QMouseEvent&)
{
    // Ends the drag, and claims the event only if there was one.
    return std::exchange(last_, std::nullopt).has_value();
}

std::optional<Qt::CursorShape> PanTool::cursor() const
{
    return last_ ? std::optional(Qt::ClosedHandCursor) : std::nullopt;
}

} // namespace orvand
