#pragma once
// Highlights the annotation under the mouse, and selects, moves and resizes it. Presses beside
// the annotations are left to the view's other tools.

#include "editor/tools/AnnotationTool.h"
#include "editor/view/AnnotationLayer.h"

namespace orvand {

class PointerTool : public AnnotationTool {
public:
    using AnnotationTool::AnnotationTool;

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void mouseLeave() override;
    void mouseLost() override;
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override;
    bool deletePart() override;

private:
    struct Grab {
        LayerHit part;
        Qt::MouseButton button;
        QPointF pressedAt; ///< in image pixels, as the wheel may zoom during the drag
        std::unique_ptr<TKCBaseObjOnImg> before;
        QPoint movement;
    };

    void hover(QPoint point);
    void applyDrag(const Grab& grab);

    std::optional<Grab> grab_;
};

} // namespace orvand
