#pragma once
// The selection frame, and the mouse tool that shows, moves and resizes it. The frame sticks to the
// picture, so that zooming does not change what a save crops to.

#include "editor/view/ViewTool.h"

namespace orvand {

class EditorDocument;
class MouseEffect;

class TSelectionBevel : public QObject, public ViewTool {
public:
    TSelectionBevel(TMagnifierImage& view, EditorDocument& document, MouseEffect& effect);

    /// Hides a frame that is shown, or else shows one at `bounds`, in view pixels.
    void ToggleSelectionFrame(const QRect& bounds);
    /// The same, just inside the picture's corner.
    void ShowUrval();

    /// In view pixels; empty while the frame is hidden.
    QRect bounds() const;
    QString Caption() const;

    bool mousePress(const QMouseEvent& event) override;
    bool mouseDoubleClick(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    void mouseLost() override { drag_.reset(); }
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override;

private:
    struct Drag {
        QPoint pressed;
        QRect before;
        bool resizes = false;
    };

    QRect MoveRect() const;
    void setBounds(const QRect& bounds);
    void hide();
    bool pressBeside(const QMouseEvent& event);

    EditorDocument& document_;
    MouseEffect& effect_;
    /// In image pixels, and not rounded as the document's selection is.
    QRectF area_;
    std::optional<Drag> drag_;
    bool madeByLastPress_ = false;
    bool overHandle_ = false;
};

} // namespace orvand
