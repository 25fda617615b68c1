#pragma once
// The see-through editor that lies on a text box while the user types in it. Every key goes
// into the annotation at once, so there is never unsaved text in the editor itself.

#include <QPlainTextEdit>

#include <optional>

namespace orvand {

class AnnotationLayer;
class TMagnifierImage;

class InPlaceTextEditor : public QPlainTextEdit {
public:
    InPlaceTextEditor(TMagnifierImage& view, AnnotationLayer& layer);

    /// The caret goes to the character nearest `caretAt` (view pixels), else to the end.
    void edit(int index, std::optional<QPoint> caretAt = {});
    void finish();
    bool isEditing() const { return index_ >= 0; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void followAnnotation();
    void storeText();

    TMagnifierImage& view_;
    AnnotationLayer& layer_;
    int index_ = -1;
};

} // namespace orvand
