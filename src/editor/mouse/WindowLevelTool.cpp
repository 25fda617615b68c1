/*
 * Changes the document's window while the left button is dragged, provided manual windowing is the
 * chosen effect and the document has a window to start from.
 */
#include "editor/mouse/WindowLevelTool.h"

#include "editor/document/EditorDocument.h"
#include "editor/mouse/MouseEffect.h"

namespace orvand {

bool WindowLevelTool::mousePress(const QMouseEvent& event)
{
    if (event.buttons() != Qt::LeftButton || !effect_.is(TUlvEftType::ulveftManualWindowing))
        return false;
    start_ = document_.window();
    pressed_ = last_ = event.pos();
    return start_.has_value();
}

bool WindowLevelTool::mouseMove(const QMouseEvent& event)
{
    if (!start_)
        return false;
    if (std::exchange(last_, event.pos()) == event.pos())
        return true;
    // Measured from the press, so rounding does not add up over a drag. From centre 40, moving 60
    // up gives -20, which is limited to 1.
    const QPoint moved = event.pos() - pressed_;
    const auto limited = [this](double value) {
        return std::clamp(double(roundHalfEvenLong(value)), 1.0, double(document_.levelCount()));
    };
    document_.setWindow({limited(start_->center + moved.y()), limited(start_->width + moved.x())});
    return true;
}

} // namespace orvand
