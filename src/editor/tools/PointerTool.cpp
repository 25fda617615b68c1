/*
 * Turns mouse events into hovering, selection, dragging and the removal of single points or
 * strokes on the annotation layer. A press hit-tests afresh and either opens the text editor or
 * fills grab_ with a copy of the object; moves update the grab's movement and the release ends it.
 * Boxes stay unchanged in the layer until the release, with a frame painted meanwhile, while the
 * other kinds are replaced there at each movement.
 */
#include "editor/tools/PointerTool.h"

#include "annotations/kinds/TKCBaseRECTObjOnImg.h"
#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

using Part = AnnotationHit::Part;

namespace {

// Gives null for the kinds that are dragged live, so its answer chooses between frame and live
// replacement in the move, release and paint steps alike.
const TKCBaseRECTObjOnImg* asBox(const TKCBaseObjOnImg& object)
{
    return dynamic_cast<const TKCBaseRECTObjOnImg*>(&object);
}

bool asksForText(const TKCBaseObjOnImg& object, Qt::KeyboardModifiers modifiers)
{
    // A measurement wants Ctrl alone, so Ctrl+Shift does not ask; for the other kinds Ctrl+Shift
    // does.
    if (object.type() == AnnotationType::Measurement)
        return modifiers == Qt::ControlModifier;
    return modifiers.testFlag(Qt::ControlModifier);
}

} // namespace

bool PointerTool::mousePress(const QMouseEvent& event)
{
    // A second button pressed during a drag is swallowed, so the grab keeps its first button and
    // its copy.
    if (grab_)
        return true;
    hover(event.pos());
    const std::optional<LayerHit> hit = layer().hot();
    if (!hit) {
        if (event.button() == Qt::LeftButton)
            layer().select(-1);
        return false;
    }
    layer().select(hit->index);
    if (hit->hit.part == Part::Text && event.button() == Qt::LeftButton)
        tools().editText(hit->index, event.pos());
    else
        grab_ = Grab{*hit, event.button(), view().transform().toImage(QPointF(event.pos())),
                     layer().objects().at(hit->index).clone()};
    return true;
}

bool PointerTool::mouseMove(const QMouseEvent& event)
{
    if (!grab_) {
        hover(event.pos());
        return false;
    }
    // The pressed image point is mapped back through the current transform. If it was pressed at x
    // 100 and a zoom has moved it to 130, a mouse at 150 gives a movement of 20, not 50.
    const QPoint movement = event.pos() - view().transform().viewPixel(grab_->pressedAt);
    // A grab with another button than the left one never gathers movement, so it cannot change the
    // object.
    if (grab_->button != Qt::LeftButton || movement == grab_->movement)
        return true;
    grab_->movement = movement;
    if (asBox(*grab_->before))
        view().update();
    else
        applyDrag(*grab_);
    return true;
}

bool PointerTool::mouseRelease(const QMouseEvent& event)
{
    if (!grab_ || event.button() != grab_->button)
        return grab_.has_value();
    // The release may lie beyond the last move, so its position is taken in while the grab still
    // exists.
    mouseMove(event);
    const Grab grab = *std::exchange(grab_, std::nullopt);
    // The layer still holds the box as it was before the press; without any movement it is not
    // replaced at all.
    if (asBox(*grab.before) && !grab.movement.isNull())
        applyDrag(grab);
    view().update();
    hover(event.pos());
    if (grab.button == Qt::RightButton && grab.before->type() == AnnotationType::Measurement)
        tools().showMeasurementMenu(event.globalPosition().toPoint());
    else if (asksForText(*grab.before, event.modifiers()))
        tools().askForUserText(grab.part.index);
    return true;
}

void PointerTool::mouseLeave()
{
    if (!grab_)
        layer().setHot(std::nullopt);
}

void PointerTool::mouseLost()
{
    // An interrupted box drag leaves no trace, but the other kinds keep the place that the last
    // move gave them.
    grab_.reset();
    view().update();
}

void PointerTool::hover(QPoint point)
{
    const std::optional<LayerHit> hit = layer().hitTest(point, view().transform());
    layer().setHot(hit);
    const QString hint = hit ? layer().objects().at(hit->index).hint().trimmed() : QString();
    // A tooltip guesses whether its text is markup, and the user's text never is.
    view().setToolTip(hint.isEmpty() ? hint : "<span>" + hint.toHtmlEscaped() + "</span>");
}

void PointerTool::applyDrag(const Grab& grab)
{
    // Each step starts from the untouched copy with the whole movement since the press, so steps
    // never add up.
    const auto dragged = grab.before->clone();
    dragged->drag(grab.part.hit, grab.movement, view().transform());
    layer().replace(grab.part.index, *dragged);
}

void PointerTool::paint(QPainter& painter) const
{
    if (grab_ && grab_->button == Qt::LeftButton)
        if (const TKCBaseRECTObjOnImg* box = asBox(*grab_->before))
            drawDragFrame(painter, box->dragFrame(grab_->part.hit, grab_->movement, view().transform()));
}

std::optional<Qt::CursorShape> PointerTool::cursor() const
{
    // Opposite handles are four positions apart, starting with the top-left one.
    constexpr Qt::CursorShape kHandleCursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor};
    if (!layer().hot())
        return std::nullopt;
    const AnnotationHit hit = layer().hot()->hit;
    switch (hit.part) {
    case Part::Vertex:
        return Qt::SizeAllCursor;
    case Part::Handle:
        // Handles count from 1: handle 1 gives entry 0, its opposite 5 gives 4 % 4 = 0 too, and
        // handle 8 gives entry 3.
        return kHandleCursors[(hit.index - 1) % 4];
    case Part::Text:
        return Qt::IBeamCursor;
    default:
        return grab_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    }
}

bool PointerTool::deletePart()
{
    const int index = layer().selected();
    if (grab_ || index < 0)
        return true;
    // The removal is tried on a copy, and the layer changes only when it succeeds.
    const auto copy = layer().objects().at(index).clone();
    auto* line = dynamic_cast<TKCLineMouseSampleObjOnImg*>(copy.get());
    auto* drawing = dynamic_cast<TKCFreeMouseSampleObjOnImg*>(copy.get());
    if (!line && !drawing)
        return false;
    // These two lose only the point or stroke under the mouse.
    const std::optional<LayerHit> hot = layer().hot();
    if (!hot || hot->index != index || hot->hit.part == Part::Body)
        return true;
    if (line ? line->removeVertex(hot->hit.index) : drawing->removeStroke(hot->hit.index)) {
        // The hot part names a point or stroke that is now gone, so it must not outlive the
        // removal.
        layer().setHot(std::nullopt);
        layer().replace(index, *copy);
    }
    return true;
}

} // namespace orvand
