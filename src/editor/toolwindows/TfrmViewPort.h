#pragma once
// The overview: the whole picture with a frame around what the main view shows. Dragging the frame moves
// the main view.

#include "editor/toolwindows/TMagnifierForm.h"
#include "editor/view/ViewTool.h"

namespace orvand {

class TBildEditorForm;

class TfrmViewPort : public ViewToolWindow, private ViewTool {
public:
    TfrmViewPort(TBildEditorForm& editor, QWidget* parent);

private:
    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent&) override { return std::exchange(drag_, std::nullopt).has_value(); }
    void mouseLost() override { drag_.reset(); }
    std::optional<Qt::CursorShape> cursor() const override;
    bool isOnFrame(QPoint point) const;

    struct Drag {
        QPoint pressed;
        QPoint centre;
    };

    TBildEditorForm& editor_;
    std::optional<Drag> drag_;
    bool overFrame_ = false;
};

} // namespace orvand
