#pragma once
// "Redigera bild": the frame around one open document. It places the views, the tool windows and the
// features' commands, and runs the life cycle: opening, stepping to another picture, and closing.

#include "editor/document/EditorDocument.h"
#include "editor/window/DicomNumbering.h"
#include "editor/window/EditorBars.h"
#include "editor/window/EditorFrame.h"
#include "editor/window/PictureBrowser.h"
#include "records/manager/TBildEditorForm.h"

class QMainWindow;

namespace orvand {

class EditorViews;
class TfrmImageTools;
class ToolLayout;
class ToolWindow;

class TBildEditorForm3 : public TBildEditorForm, public EditorFrame {
public:
    explicit TBildEditorForm3(TDicomImageManager& manager, DicomNumbering numbering = {});
    ~TBildEditorForm3() override;

    /// The record is loaded when the window is first shown.
    void SetImage(std::shared_ptr<UlvImageData> image) override { opening_ = {.record = std::move(image)}; }
    /// In place of SetImage: opens the browser's current picture. The browser must outlive the window.
    void setBrowser(PictureBrowser& browser);

    /// Makes a feature and keeps it. Features end in reverse order, before the views and the document.
    template <typename Feature, typename... Arguments>
    Feature& add(Arguments&&... arguments)
    {
        auto feature = std::make_shared<Feature>(std::forward<Arguments>(arguments)...);
        features_.push_back(feature);
        return *feature;
    }

    EditorViews& views() const { return *views_; }

    QDialog& dialog() override { return *this; }
    EditorDocument& document() override { return document_; }
    AnnotationTools& annotationTools() override;
    TDicomImageManager& imageManager() override { return manager_; }
    void place(EditorPlace place, QAction* action) override { bars_.place(place, action); }
    QAction* addCommand(EditorPlace place, const QString& name, const QString& text,
                        std::function<void()> run) override;
    void setAttributePanel(QWidget* panel) override;

    bool NavigateToPreviousImage() override { return navigate(PictureBrowser::Direction::Previous); }
    bool NavigateToNextImage() override { return navigate(PictureBrowser::Direction::Next); }
    void CheckAndUpdateNextPrevPictures() override;
    void CheckAndReposition(QWidget* frm) override;

    // In EditorViewSettings.cpp.
    QPoint GetPortCenter() const override;
    void SetPortCenter(int x, int y) override;
    double GetFactor() const override;
    void ResetFactor() override;
    void UpdateBitmapUsers() override;
    bool GetSmooth() const override;
    void SetSmooth(bool value) override;
    void SetEffectType(TUlvEftType effecttype) override;
    int GetEffextSize() const override;
    void SetEffextSize(int value) override;
    bool GetEffectShape() const override;
    void SetEffectShape(bool circular) override;
    void ShowUrval() override;

    void setVisible(bool visible) override;
    /// Asks about unsaved changes first.
    void reject() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    enum class Leaving { Refused, Unsaved, AfterSaving };

    void addFeatures(DicomNumbering numbering);
    void addToolWindows();
    QWidget* newStatusBar();
    void loadViewSettings();
    void loadFirstPicture();
    void showCaption();
    Leaving askToLeave();
    bool navigate(PictureBrowser::Direction direction);

    TDicomImageManager& manager_;
    EditorDocument document_;
    EditorBars bars_;
    QMainWindow* dockSite_;
    EditorViews* views_;
    ToolWindow* attributes_ = nullptr;
    TfrmImageTools* imageTools_ = nullptr;
    ToolLayout* toolLayout_ = nullptr;
    std::vector<std::shared_ptr<void>> features_;

    EditorItem opening_;
    PictureBrowser* browser_ = nullptr;
    bool opened_ = false;
};

} // namespace orvand
