#pragma once
// Lets a new text box or stamp follow the mouse until a left click puts it down.

#include "annotations/model/TKCBaseObjOnImg.h"
#include "editor/tools/AnnotationTool.h"

namespace orvand {

class PlaceTool : public AnnotationTool {
public:
    /// What happens once the object is down.
    enum class Then { Nothing, EditText, AskForText };

    /// The object shows with its centre at `start`, or else from the first mouse move.
    PlaceTool(TMagnifierImage& view, AnnotationTools& tools, std::unique_ptr<TKCBaseObjOnImg> object,
              Then then, std::optional<QPoint> start = {})
        : AnnotationTool(view, tools), object_(std::move(object)), then_(then), centre_(start)
    {
    }

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override { return Qt::CrossCursor; }
    TKCBaseObjOnImg* pending() override { return object_.get(); }

private:
    std::unique_ptr<TKCBaseObjOnImg> placed() const;

    std::unique_ptr<TKCBaseObjOnImg> object_;
    Then then_;
    std::optional<QPoint> centre_;
    bool pressed_ = false;
};

} // namespace orvand
