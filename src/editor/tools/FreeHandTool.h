#pragma once
// Draws strokes into the picture's one free-hand object until another tool is chosen. The two
// buttons draw in the object's two colours, and Delete takes back the last stroke.

#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "editor/tools/AnnotationTool.h"

namespace orvand {

class FreeHandTool : public AnnotationTool {
public:
    /// `index` is that of the free-hand object in the layer.
    FreeHandTool(TMagnifierImage& view, AnnotationTools& tools, int index)
        : AnnotationTool(view, tools), index_(index)
    {
    }

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void mouseLost() override { conclude(); }
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override { return Qt::CrossCursor; }
    void conclude() override;
    bool deletePart() override;

private:
    TKCFreeMouseSampleObjOnImg drawing() const;

    int index_;
    std::optional<FreeHandStroke> stroke_;
    Qt::MouseButton button_ = Qt::NoButton;
};

} // namespace orvand
