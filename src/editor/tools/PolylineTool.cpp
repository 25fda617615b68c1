/*
 * Collects clicked points in an unfinished object and paints it with a line from the last point to
 * the mouse. The release decides whether the object is complete and then switches to the pointer
 * tool; conclude() is what adds it to the layer.
 */
#include "editor/tools/PolylineTool.h"

#include "annotations/paint/Drawing.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

bool PolylineTool::mousePress(const QMouseEvent& event)
{
    QPolygon& points = object_->points;
    // Points are compared in image pixels, so two clicks within the same one count once even when
    // the mouse moved a little.
    const QPoint point = view().GetBitmapPoint(event.pos());
    // A double click would otherwise turn a length into an angle.
    const bool repeated = !points.isEmpty() && points.last() == point;
    if (event.button() == Qt::LeftButton && !repeated && points.size() < object_->mostPoints())
        points.append(point);
    return mouseMove(event);
}

bool PolylineTool::mouseMove(const QMouseEvent& event)
{
    mouse_ = event.pos();
    if (!object_->points.isEmpty())
        view().update();
    // Hovering goes on to the other tools, so that a point can be aimed through a lens.
    return event.buttons() != Qt::NoButton;
}

bool PolylineTool::mouseRelease(const QMouseEvent& event)
{
    // A right click ends a line at any count, even with no points, but the other kinds only from
    // two points on. Without it, the release that follows the last allowed point ends the object:
    // with mostPoints() of 2, the second click.
    const qsizetype count = object_->points.size();
    const bool endedByUser =
        event.button() == Qt::RightButton && (count >= 2 || object_->type() == AnnotationType::Line);
    if (!endedByUser && count < object_->mostPoints())
        return true;
    // The object is still read after the switch, so this tool has to outlive the call.
    tools().useTool(DrawingTool::Pointer);
    if (object_->editableText())
        tools().editText(layer().selected());
    else if (object_->type() == AnnotationType::Measurement && event.modifiers() == Qt::ControlModifier)
        tools().askForUserText(layer().selected());
    return true;
}

void PolylineTool::conclude()
{
    // A single point makes no object, so it is dropped without reaching the layer.
    if (object_->points.size() < 2)
        return;
    object_->finishAdding(view().transform());
    layer().add(*object_);
}

void PolylineTool::paint(QPainter& painter) const
{
    if (object_->points.isEmpty())
        return;
    const ViewTransform transform = view().transform();
    object_->Paint(painter, transform, {.adding = true});

    const QPoint last = transform.viewPixel(object_->points.last());
    beginDrawing(painter);
    painter.setPen(drawingPen(Qt::white, object_->LineWidth()));
    beginInverting(painter);
    painter.drawLine(last, mouse_);
    // With the mouse on the last point the line has no direction for a head to take.
    if (object_->mostPoints() == 2 && last != mouse_)
        DrawArrowHead(painter, last, mouse_, object_->LineWidth(), HeadPointing::Outward);
}

} // namespace orvand
