#pragma once
// One thing that the mouse can do in a zoom view. The view offers each event to its tools in
// order until one returns true; a tool that takes a press keeps the mouse until the release.

#include <QMouseEvent>
#include <QPointer>

#include <optional>

class QPainter;

namespace orvand {

class TMagnifierImage;

/// One notch of the wheel, however finely the device reports it.
struct WheelStep {
    bool towardsUser = false;
    QPoint position;
    Qt::KeyboardModifiers modifiers;
};

class ViewTool {
public:
    /// The tool gets events once it is in the view's setTools(). Either may be destroyed first.
    explicit ViewTool(TMagnifierImage& view);
    virtual ~ViewTool();
    Q_DISABLE_COPY_MOVE(ViewTool)

    virtual bool mousePress(const QMouseEvent&) { return false; }
    /// Comes in place of the second press. When no tool takes it, it is offered as a press.
    virtual bool mouseDoubleClick(const QMouseEvent&) { return false; }
    virtual bool mouseMove(const QMouseEvent&) { return false; }
    virtual bool mouseRelease(const QMouseEvent&) { return false; }
    virtual bool wheel(const WheelStep&) { return false; }
    virtual bool keyPress(const QKeyEvent&) { return false; }
    virtual bool keyRelease(const QKeyEvent&) { return false; }
    virtual void mouseLeave() {}
    /// The release that this tool waits for will not come: another tool or window took the mouse.
    virtual void mouseLost() {}

    /// Over the picture and the lens, in view pixels. The first tool paints on top.
    virtual void paint(QPainter&) const {}
    /// While such a tool has the mouse, the view draws what the tools paint only once.
    virtual bool changesOnlyThePicture() const { return false; }
    virtual std::optional<Qt::CursorShape> cursor() const { return std::nullopt; }

protected:
    TMagnifierImage& view() const;
    /// False once the view has been destroyed.
    bool hasView() const { return !view_.isNull(); }

private:
    QPointer<TMagnifierImage> view_;
};

} // namespace orvand
