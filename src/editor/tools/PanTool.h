#pragma once
// Dragging with the left button moves the picture with the mouse.

#include "editor/view/ViewTool.h"

namespace orvand {

class PanTool : public ViewTool {
public:
    /// WhenZoomed leaves a press on a fitted picture to the next tool.
    enum class Active { Always, WhenZoomed };

    PanTool(TMagnifierImage& view, Active active) : ViewTool(view), active_(active) {}

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void mouseLost() override { last_.reset(); }
    std::optional<Qt::CursorShape> cursor() const override;

private:
    Active active_;
    std::optional<QPoint> last_;
};

} // namespace orvand
