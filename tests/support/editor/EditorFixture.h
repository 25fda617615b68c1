#pragma once
// A site with a patient, and the real editor window open on one of her pictures.

#include "editor/mouse/EditorViews.h"
#include "editor/window/TBildEditorForm3.h"
#include "records/manager/TDicomImageManager.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/platform/DicomObjects.h"
#include "support/records/PictureSite.h"

namespace orvand {

/// Stores a layout with every tool window hidden, so that an editor opens without a question.
void hideEditorToolWindows();

class EditorFixture : public PictureSite {
public:
    EditorFixture();

    /// Closes the editor that is open, if any, without a question.
    void open(std::shared_ptr<UlvImageData> record, DicomNumbering numbering = {});
    /// Stores the picture for the patient and opens it.
    void openPicture(const QImage& picture);
    /// Puts the object into the site's folder and gives the record that the archive would have.
    DicomRecord storedDicom(const DicomDataSet& object);
    std::shared_ptr<PictureFileImageData> recordOf(const SavedPicture& picture) const;

    EditorDocument& document() const { return editor->document(); }
    TMagnifierImage& view() const { return editor->views().view; }
    QAction& action(const QString& name) const { return child<QAction>(*editor, name); }

    ScriptedPrompts prompts;
    const std::shared_ptr<TDicomImageManager> manager = std::make_shared<TDicomImageManager>(context);
    std::unique_ptr<TBildEditorForm3> editor;
};

} // namespace orvand
