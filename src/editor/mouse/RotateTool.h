#pragma once
// Turns the picture about the pressed point, one degree for every two pixels that the mouse moves
// sideways. During the drag only what is in view is turned; the document gets the result at the release.

#include "editor/view/ViewTool.h"

namespace orvand {

class EditorDocument;
class MouseEffect;

class RotateTool : public ViewTool {
public:
    RotateTool(TMagnifierImage& view, EditorDocument& document, MouseEffect& effect)
        : ViewTool(view), document_(document), effect_(effect)
    {
    }

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void mouseLost() override;

private:
    EditorDocument& document_;
    MouseEffect& effect_;
    /// Null between drags.
    QImage unturned_;
    QPoint centre_;
    int pressedX_ = 0;
    int degrees_ = 0;
};

} // namespace orvand
