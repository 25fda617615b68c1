#pragma once
// "Bildverktyg": smoothing, the lens's size and shape, the zoom, and the way to the neighbouring pictures.

#include "editor/toolwindows/ToolWindow.h"

#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace orvand {

class TBildEditorForm;

class TfrmImageTools : public ToolWindow {
public:
    /// Starts from the editor's own settings.
    TfrmImageTools(TBildEditorForm& editor, QWidget* parent);

    /// The neighbour's icon, or nothing when there is no neighbour.
    void UpdatePrevPicture(const std::optional<QImage>& icon) { previous_.show(icon); }
    void UpdateNextPicture(const std::optional<QImage>& icon) { next_.show(icon); }
    QCheckBox& markedOnly() const { return *markedOnly_; }

private:
    struct Neighbour {
        void show(const std::optional<QImage>& icon) const;

        QPushButton* button = nullptr;
        QLabel* picture = nullptr;
    };

    void addSettings(QGridLayout& grid);
    void addBrowsing(QGridLayout& grid);
    QPushButton* newButton(const QString& name, const QString& text, const std::function<void()>& run);

    TBildEditorForm& editor_;
    QCheckBox* markedOnly_ = nullptr;
    Neighbour previous_;
    Neighbour next_;
};

} // namespace orvand
