/*
 * Carries a prepared object under the mouse and adds it to the layer on release of the left
 * button. Preview and final object both come from placed(), which builds a fresh clone around
 * centre_, so what is painted is what gets added.
 */
#include "editor/tools/PlaceTool.h"

#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

std::unique_ptr<TKCBaseObjOnImg> PlaceTool::placed() const
{
    auto object = object_->clone();
    // The size factor has to be set before the bounds are measured, or the stamp could be centred
    // by the wrong size.
    if (auto* stamp = dynamic_cast<TKCImage32ObjOnImg*>(object.get()))
        stamp->SizeFactor = layer().stampSizeFactor();
    // Centring is done in view pixels: for a size of 100 by 60 and the mouse at (200, 150), the
    // top left corner is (150, 120), which is then converted to a picture point.
    const QSize size = object->bounds(view().transform()).size();
    object->bounds100.moveTopLeft(
        view().GetBitmapPoint(*centre_ - QPoint(size.width() / 2, size.height() / 2)));
    return object;
}

bool PlaceTool::mousePress(const QMouseEvent& event)
{
    pressed_ |= event.button() == Qt::LeftButton;
    return mouseMove(event);
}

bool PlaceTool::mouseMove(const QMouseEvent& event)
{
    centre_ = event.pos();
    view().update();
    return true;
}

bool PlaceTool::mouseRelease(const QMouseEvent& event)
{
    // A release counts only after a left press that this tool has seen.
    if (!pressed_ || event.button() != Qt::LeftButton)
        return true;
    centre_ = event.pos();
    // The pointer takes over before the object is added, so the text editing below starts with the
    // new tool in place.
    tools().useTool(DrawingTool::Pointer);
    const int index = layer().add(*placed());
    if (then_ == Then::EditText)
        tools().editText(index);
    else if (then_ == Then::AskForText)
        tools().askForUserText(index);
    return true;
}

void PlaceTool::paint(QPainter& painter) const
{
    // Nothing is shown until the mouse has given a position; placed() needs centre_ to be set.
    if (centre_)
        placed()->Paint(painter, view().transform());
}

} // namespace orvand
