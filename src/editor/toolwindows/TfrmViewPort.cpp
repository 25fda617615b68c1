/*
 * Serves as tool window and as the tool of its own view at once: a left press on the frame starts
 * a drag, and each move sets the editor's port centre from it.
 */
#include "editor/toolwindows/TfrmViewPort.h"

#include "editor/view/TMagnifierImage.h"
#include "records/manager/TBildEditorForm.h"

namespace orvand {

TfrmViewPort::TfrmViewPort(TBildEditorForm& editor, QWidget* parent)
    : ViewToolWindow({"TfrmViewPort", "ViewPort", "Miniatyrbild", "Miniatyrbild", {0, 50}, {193, 194}},
                     parent),
      ViewTool(Image()), editor_(editor)
{
    // The first base creates the view, so ViewToolWindow has to stay ahead of ViewTool among the
    // bases.
    Image().setTools({this});
}

bool TfrmViewPort::isOnFrame(QPoint point) const
{
    return view().GetViewPortRect().contains(view().transform().toImage(QPointF(point)));
}

bool TfrmViewPort::mousePress(const QMouseEvent& event)
{
    // The left button must be the only one held.
    if (event.buttons() == Qt::LeftButton && isOnFrame(event.pos()))
        drag_ = Drag{event.pos(), editor_.GetPortCenter()};
    return drag_.has_value();
}

bool TfrmViewPort::mouseMove(const QMouseEvent& event)
{
    overFrame_ = isOnFrame(event.pos());
    if (drag_) {
        // Measured from the press and the centre at that time, so rounding to image pixels does
        // not build up over a drag.
        const QPoint centre = drag_->centre + view().transform().imageDistance(event.pos() - drag_->pressed);
        editor_.SetPortCenter(centre.x(), centre.y());
    }
    return drag_.has_value();
}

std::optional<Qt::CursorShape> TfrmViewPort::cursor() const
{
    if (drag_)
        return Qt::ClosedHandCursor;
    return overFrame_ ? std::optional(Qt::OpenHandCursor) : std::nullopt;
}

} // namespace orvand
