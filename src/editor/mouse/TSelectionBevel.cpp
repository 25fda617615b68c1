/*
 * Keeps a selection frame over the picture and turns mouse events into changes of it. The frame is
 * held twice: area_ has it in image pixels with fractions, while the document has the rounded
 * selection, whose presence decides whether a frame is shown. A press starts a Drag, each move
 * works out the frame anew from its state at that press, and setBounds writes the result to both
 * places.
 */
#include "editor/mouse/TSelectionBevel.h"

#include "core/context/ModuleContext.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/mouse/MouseEffect.h"
#include "editor/view/TMagnifierImage.h"

#include <QPainter>

namespace orvand {
namespace {

constexpr int kHandleSide = 30;
constexpr QSize kClickedSize{100, 100};
constexpr QSize kStandardSize{150, 150};
constexpr Qt::MouseButtons kBothButtons = Qt::LeftButton | Qt::RightButton;

QRect rounded(const QRectF& rect)
{
    // The size is rounded by itself, not from two rounded edges, so moving a frame does not change
    // its width by a pixel. Halves go to the even number: 32.5 becomes 32 and 33.5 becomes 34.
    return {ViewTransform::rounded(rect.topLeft()),
            QSize(roundHalfEven(rect.width()), roundHalfEven(rect.height()))};
}

} // namespace

TSelectionBevel::TSelectionBevel(TMagnifierImage& view, EditorDocument& document, MouseEffect& effect)
    : ViewTool(view), document_(document), effect_(effect)
{
    connect(&document, &EditorDocument::selectionChanged, this, [this] {
        // A selection that setBounds has just written equals rounded(area_), so area_ keeps its
        // fractions: a width of 33.4 stays 33.4 though the document holds 33. Taking 33 back would
        // make the frame creep while it is dragged. A selection set or removed elsewhere does
        // replace area_.
        if (const QRect selection = document_.selection().value_or(QRect()); selection != rounded(area_))
            area_ = selection;
        this->view().update();
    });
}

QRect TSelectionBevel::bounds() const
{
    return document_.selection() ? rounded(view().transform().toView(area_)) : QRect();
}

QRect TSelectionBevel::MoveRect() const
{
    QRect handle(0, 0, kHandleSide, kHandleSide);
    handle.moveBottomRight(bounds().bottomRight());
    // Clipped to the frame, so a frame narrower than the handle is all handle, and a hidden one
    // has an empty handle that contains no point.
    return handle & bounds();
}

QString TSelectionBevel::Caption() const
{
    const QSize size = bounds().size();
    // A hidden or flat frame has height 0 and gets "0" instead of a division by zero.
    const QString ratio = size.height() > 0 ? formatFixed(double(size.width()) / size.height(), 2) : "0";
    return TranslateText("Bredd: ") + QString::number(size.width()) + '\r' + TranslateText("Höjd: ") +
           QString::number(size.height()) + "\r\r" + TranslateText("Bredd/Höjd: ") + ratio;
}

void TSelectionBevel::setBounds(const QRect& bounds)
{
    area_ = view().transform().toImage(QRectF(bounds));
    document_.setSelection(rounded(area_));
    view().update();
}

void TSelectionBevel::hide()
{
    drag_.reset();
    document_.setSelection(std::nullopt);
}

void TSelectionBevel::ToggleSelectionFrame(const QRect& bounds)
{
    // A second call hides the frame and leaves the mouse effect and the modified mark alone.
    if (document_.selection())
        return hide();
    document_.markPropertiesModified();
    setBounds(bounds);
    effect_.choose(TUlvEftType::ulveftNone);
}

void TSelectionBevel::ShowUrval()
{
    const QPoint corner = view().transform().viewPixel(view().GetBitmapPort().topLeft());
    ToggleSelectionFrame({corner + QPoint(10, 10), kStandardSize});
}

bool TSelectionBevel::mousePress(const QMouseEvent& event)
{
    // The first button of a rotation has just brought the frame up, which was not the intention.
    if (std::exchange(madeByLastPress_, false) && event.buttons() == kBothButtons) {
        hide();
        return false;
    }
    // With a drag running, a second button is accepted even outside the frame. The drag then
    // starts over from the present position and frame.
    if (!drag_ && !bounds().contains(event.pos()))
        return pressBeside(event);
    drag_ = Drag{event.pos(), bounds(), MoveRect().contains(event.pos())};
    return true;
}

bool TSelectionBevel::pressBeside(const QMouseEvent& event)
{
    if (effect_.is(TUlvEftType::ulveftRotate) || event.buttons() == kBothButtons)
        return false;
    const bool selects = event.button() == Qt::LeftButton && view().isFitted() &&
                         !effect_.is(TUlvEftType::ulveftManualWindowing) &&
                         document_.context().startup.acceptSingleClickSelection != 0;
    // A press beside a shown frame removes it and is passed on, so a new frame takes another
    // press.
    if (!selects || document_.selection()) {
        hide();
        return false;
    }
    ToggleSelectionFrame({event.pos(), kClickedSize});
    // Marked as resizing, so that holding the button and moving on sizes the new frame: 50 right
    // and 20 down makes it 150 by 120.
    drag_ = Drag{event.pos(), bounds(), true};
    madeByLastPress_ = true;
    return true;
}

bool TSelectionBevel::mouseDoubleClick(const QMouseEvent& event)
{
    if (document_.context().startup.acceptDoubleClickSelection == 0 || event.button() != Qt::LeftButton)
        return false;
    // The first press of the double click may have made a small frame under the pointer. Left
    // there, it would contain the position and the test below would refuse the double click.
    if (std::exchange(madeByLastPress_, false))
        hide();
    if (bounds().contains(event.pos()))
        return false;
    ToggleSelectionFrame({event.pos(), kStandardSize});
    return true;
}

bool TSelectionBevel::mouseMove(const QMouseEvent& event)
{
    if (!drag_) {
        overHandle_ = MoveRect().contains(event.pos());
        return bounds().contains(event.pos());
    }
    const bool both = event.buttons() == kBothButtons;
    const QPoint moved = event.pos() - drag_->pressed;
    // Without movement nothing is written, so a plain click leaves the selection as it was. Moving
    // back to the starting point still counts, because the frame then differs from the one before
    // the drag.
    if ((!both && event.buttons() != Qt::LeftButton) || (moved.isNull() && bounds() == drag_->before))
        return true;

    QRect frame = drag_->before;
    const QSize room = view().size();
    if (both || drag_->resizes) {
        // The least size is applied first and the view's edge last, so the edge wins: a frame
        // starting 30 pixels from the right edge gets at most 30.
        const int least = both ? 20 : 40;
        frame.setSize((frame.size() + QSize(moved.x(), moved.y()))
                          .expandedTo({least, least})
                          .boundedTo(room - QSize(frame.x(), frame.y())));
    } else {
        // The frame stays one pixel inside the left and top edges, unless it fills the view: with
        // both widths 400 the upper limit 0 wins over 1.
        frame.moveTo(std::min(std::max(frame.x() + moved.x(), 1), room.width() - frame.width()),
                     std::min(std::max(frame.y() + moved.y(), 1), room.height() - frame.height()));
    }
    setBounds(frame);
    return true;
}

bool TSelectionBevel::mouseRelease(const QMouseEvent&)
{
    return std::exchange(drag_, std::nullopt).has_value();
}

void TSelectionBevel::paint(QPainter& painter) const
{
    if (!document_.selection())
        return;
    painter.fillRect(MoveRect(), QColor(255, 255, 255, 70));
    // White on a black shadow shows on any picture.
    for (const auto& [color, offset] : {std::pair(Qt::black, 1), std::pair(Qt::white, 0)}) {
        painter.setPen(color);
        for (const QRect& rect : {bounds(), MoveRect()})
            painter.drawRect(rect.adjusted(offset, offset, offset - 1, offset - 1));
        painter.drawText(bounds().translated(offset, offset), Qt::AlignCenter | Qt::TextWordWrap,
                         Caption().replace('\r', '\n'));
    }
}

std::optional<Qt::CursorShape> TSelectionBevel::cursor() const
{
    // overHandle_ dates from the last move without a drag, and the frame may have been hidden
    // since.
    return overHandle_ && document_.selection() ? std::optional(Qt::SizeFDiagCursor) : std::nullopt;
}

} // namespace orvand
