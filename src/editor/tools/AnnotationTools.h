#pragma once
// Everything that the user does to annotations in a zoom view. To the view it is one tool, which
// paints the layer and hands the mouse to the pointer or to the chosen drawing tool.

#include "annotations/calibration/Calibration.h"
#include "annotations/storage/AnnotationLibrary.h"
#include "editor/tools/AnnotationTool.h"
#include "editor/tools/DrawingStyle.h"

#include <QMenu>

#include <functional>

namespace orvand {

class InPlaceTextEditor;

enum class DrawingTool { Pointer, Arrow, ArrowText, Text, Measurement, FreeHand, Line, Stamp };

/// A question for the text of a stamp or a measurement. The caption and the prompt are translated.
struct UserTextQuestion {
    TemplateType templates;
    QString caption;
    QString prompt;
    QString text;
};

class AnnotationTools : public QObject, public ViewTool {
    Q_OBJECT

public:
    /// The layer must outlive this object. Put this first in the view's setTools().
    AnnotationTools(TMagnifierImage& view, AnnotationLayer& layer);
    ~AnnotationTools() override;

    AnnotationLayer& layer() const { return layer_; }

    DrawingTool tool() const { return kind_; }
    /// An object with too few points is dropped, and any other is completed. After one object
    /// every tool but the free-hand one gives way to the pointer. Stamps start with placeStamp().
    void useTool(DrawingTool tool);
    void placeStamp(const TBitmapObject& stamp);
    /// A text box 250 pixels wide that already holds a text.
    void placeInfoBox(const QString& text);

    const DrawingStyle& style() const { return style_; }
    // Each also restyles the object that is being drawn, or else the selected one.
    void setColors(const QColor& foreground, const QColor& background);
    void setLineWidth(int width);
    void setFont(const QString& name, int size);

    /// What the Delete key does.
    void deleteSelected();
    /// "Radera" and "Radera alla", for the list of objects.
    QMenu* objectsMenu() const { return objectsMenu_; }
    /// Replaces the menu's items by one for each stamp.
    void fillStampMenu(QMenu& menu, const std::vector<TBitmapObject>& stamps);
    void showMeasurementMenu(QPoint screenPoint);

    void editText(int index, std::optional<QPoint> caretAt = {});
    /// While it is true, Delete and Escape belong to the text.
    bool MemoHasFocus() const;
    void askForUserText(int index);
    /// Returns the new text, or the question's own when cancelled. The default is a plain input box.
    std::function<QString(const UserTextQuestion&)> OnGetUserTextEvent;

    bool mousePress(const QMouseEvent& event) override;
    bool mouseDoubleClick(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent& event) override;
    bool keyPress(const QKeyEvent& event) override;
    void mouseLeave() override;
    void mouseLost() override;
    void paint(QPainter& painter) const override;
    std::optional<Qt::CursorShape> cursor() const override;

Q_SIGNALS:
    void toolChanged(orvand::DrawingTool tool);
    /// The style has been taken from the object that became selected.
    void styleChanged();
    /// The layer has this calibration now, and the picture's record should get it too.
    void recalibrated(const orvand::Calibration& calibration);
    /// Follows recalibrated() when the user starts to measure on an uncalibrated picture.
    void calibrationAssumed();

private:
    template <class Kind>
    std::unique_ptr<Kind> newObject(const QString& caption) const;
    std::shared_ptr<AnnotationTool> makeTool(DrawingTool tool);
    void setCurrent(DrawingTool kind, std::shared_ptr<AnnotationTool> tool);
    void dropCurrent();
    /// A copy keeps the tool alive when it hands over to another from inside its own handler.
    std::shared_ptr<AnnotationTool> current() const { return current_; }
    int freeHandObject();
    void ensureCalibration();
    void restyle(bool (DrawingStyle::*apply)(TKCBaseObjOnImg&) const);
    void takeStyleOfSelected();
    void makeObjectsMenu();

    AnnotationLayer& layer_;
    DrawingStyle style_;
    DrawingTool kind_ = DrawingTool::Pointer;
    std::shared_ptr<AnnotationTool> current_;
    // Children of the view, which may go first.
    QPointer<InPlaceTextEditor> textEditor_;
    QPointer<QMenu> measurementMenu_;
    QPointer<QMenu> objectsMenu_;
};

} // namespace orvand
