/*
 * Collects one stroke at a time in stroke_, outside the layer, and paints it from there. Press
 * starts the stroke, moves add points, and release or a lost mouse ends it through conclude(),
 * which appends it to a copy of the object and puts that copy back with replace().
 */
#include "editor/tools/FreeHandTool.h"

#include "annotations/paint/Drawing.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

// Returns a copy, so changes reach the layer only through replace(). The reference cast throws if
// index_ holds another kind of object.
TKCFreeMouseSampleObjOnImg FreeHandTool::drawing() const
{
    return dynamic_cast<const TKCFreeMouseSampleObjOnImg&>(layer().objects().at(index_));
}

bool FreeHandTool::mousePress(const QMouseEvent& event)
{
    // Other buttons, and a second press during a stroke, are swallowed without disturbing the
    // stroke.
    if (stroke_ || (event.button() != Qt::LeftButton && event.button() != Qt::RightButton))
        return true;
    layer().select(index_);
    const TKCFreeMouseSampleObjOnImg object = drawing();
    button_ = event.button();
    // Colour, width and zoom are fixed at the press; a factor of 1.5 is stored as 150.
    stroke_ = {{view().GetBitmapPoint(event.pos())},
               button_ == Qt::RightButton ? object.RightMouseBtnColor : object.ForegroundColor,
               object.LineWidth(),
               roundHalfEven(view().GetFactor() * 100)};
    view().update();
    return true;
}

bool FreeHandTool::mouseMove(const QMouseEvent& event)
{
    if (!stroke_)
        return false;
    // When zoomed in, several view pixels fall on one picture point, and such repeats are skipped.
    // last() is valid because a stroke starts with one point.
    if (const QPoint point = view().GetBitmapPoint(event.pos()); point != stroke_->points.last()) {
        stroke_->points.append(point);
        view().update();
    }
    return true;
}

bool FreeHandTool::mouseRelease(const QMouseEvent& event)
{
    if (event.button() == button_)
        conclude();
    return true;
}

void FreeHandTool::conclude()
{
    if (!stroke_)
        return;
    TKCFreeMouseSampleObjOnImg object = drawing();
    // The exchange empties stroke_ before the layer changes, so a further conclude() finds nothing
    // to add.
    object.strokes.push_back(*std::exchange(stroke_, std::nullopt));
    layer().replace(index_, object);
}

bool FreeHandTool::deletePart()
{
    TKCFreeMouseSampleObjOnImg object = drawing();
    if (object.removeStroke(int(object.strokes.size()) - 1))
        layer().replace(index_, object);
    return true;
}

void FreeHandTool::paint(QPainter& painter) const
{
    if (!stroke_)
        return;
    beginDrawing(painter);
    stroke_->paint(painter, view().transform(), stroke_->Color.color());
}

} // namespace orvand
