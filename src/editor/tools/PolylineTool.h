#pragma once
// Draws a line, an arrow or a measurement: each left click adds a point, and a right click ends
// the kinds that do not end by themselves.

#include "annotations/kinds/PolylineAnnotation.h"
#include "editor/tools/AnnotationTool.h"

namespace orvand {

class PolylineTool : public AnnotationTool {
public:
    PolylineTool(TMagnifierImage& view, AnnotationTools& tools, std::unique_ptr<PolylineAnnotation> object)
        : AnnotationTool(view, tools), object_(std::move(object))
    {
    }

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override { return Qt::CrossCursor; }
    TKCBaseObjOnImg* pending() override { return object_.get(); }
    void conclude() override;

private:
    std::unique_ptr<PolylineAnnotation> object_;
    QPoint mouse_;
};

} // namespace orvand
