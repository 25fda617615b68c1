#pragma once
// "Effektkontroller": one button for each mouse effect, and the window of a DICOM picture.

#include "editor/toolwindows/ToolWindow.h"
#include "records/manager/TBildEditorForm.h"

class QButtonGroup;
class QLabel;

namespace orvand {

class EditorDocument;

class TfrmEffectControls : public ToolWindow {
public:
    TfrmEffectControls(TBildEditorForm& editor, const EditorDocument& document, QWidget* parent);

    void setEffectButton(TUlvEftType effect);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* newWindowPanel();
    QSize labelSize(const QString& text) const;
    void showDocument();
    /// Widens the window, where it is, to what its content wants.
    void makeRoom();

    const EditorDocument& document_;
    QButtonGroup* buttons_;
    QLabel* centre_;
    QLabel* width_;
};

} // namespace orvand
