/*
 * Adds the three save actions, keeps them enabled according to the document's state, and runs the
 * checks before a save. The buttons and the frame's hook all pass through SaveImage, which
 * confirms the user, warns of a crop and calls save under a guard. save then hands the content to
 * the DICOM, archive or external saver. Closing the dialog and moving the focus are left to
 * saveByButton, so the hook has neither effect.
 */
#include "editor/saving/SaveCommands.h"

#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/progress/Hourglass.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/saving/DicomSaver.h"
#include "editor/saving/PictureExport.h"
#include "editor/saving/PictureSaver.h"
#include "editor/saving/SaveTarget.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/window/EditorFrame.h"
#include "records/manager/TBildEditorForm.h"

#include <QAction>

namespace orvand {

SaveCommands::SaveCommands(EditorFrame& frame) : frame_(frame), document_(frame.document())
{
    // Changing to the pointer concludes the tool in use, so that a drawing under way is settled
    // before the picture is exported.
    saveAs_ = frame.addCommand(EditorPlace::SaveAs, "Sparasom1", "&Spara som...", [this] {
        frame_.annotationTools().useTool(DrawingTool::Pointer);
        exportPicture(document_);
    });
    saveNew_ = frame.addCommand(EditorPlace::SaveButtons, "btnSaveNew", "Spara ny",
                                [this] { saveByButton(SaveMode::AsNew); });
    save_ = frame.addCommand(EditorPlace::SaveButtons, "btnSave", "Spara",
                             [this] { saveByButton(SaveMode::Replace); });
    frame.SaveImage = [this] { return SaveImage(SaveMode::Replace); };
    connect(&document_, &EditorDocument::stateChanged, this, &SaveCommands::updateActions);
    // Sets the first state by hand, as the signal tells of later changes only.
    updateActions();
}

void SaveCommands::updateActions()
{
    saveAs_->setEnabled(!document_.isPlaceholder());
    saveNew_->setEnabled(document_.maySave());
    save_->setEnabled(document_.needsSave());
}

// A successful Replace closes the dialog. After "Spara ny", or a failure, it stays open with the
// focus on the close button.
void SaveCommands::saveByButton(SaveMode mode)
{
    const bool saved = SaveImage(mode);
    if (saved && mode == SaveMode::Replace)
        return frame_.dialog().done(TBildEditorForm::Saved);
    if (!saved)
        ShowInformation("Det gick inte att spara bilden!");
    if (auto* close = frame_.dialog().findChild<QWidget*>("btnCloseButton"))
        close->setFocus();
}

bool SaveCommands::SaveImage(SaveMode mode)
{
    // Concludes the tool in use before maySave is asked and the annotations are collected.
    frame_.annotationTools().useTool(DrawingTool::Pointer);
    // A server that takes the object asks nobody about the user, and the rights that decide below are
    // to be those of now.
    if (!userConfirmedBeforeWriting(document_.context()) || !document_.maySave())
        return false;
    // The condition matches SaveContent::selected, which does not crop a locked document, so no
    // warning is given for one.
    if (document_.context().startup.warnIfSelection && document_.selection() && !document_.isLocked() &&
        AskYesNo("OBS!\rBilden kommer att beskäras!\r\rFortsätta?") != Answer::Yes)
        return false;

    const Hourglass hourglass(frame_.dialog());
    return guardedValue(
        "Det gick inte att spara bilden!", false, [&] { return save(mode); }, ShowMessageText);
}

// The first obstacle is reported and the rest are not looked at. Missing database values come
// first, because the signature and the categories are among the properties they fill. An external
// picture may lack a category.
bool SaveCommands::acceptsFiling()
{
    const DocumentProperties& properties = document_.properties();
    if (!properties.complete) {
        ShowInformation("Det gick inte att hämta databasvärden!");
    } else if (properties.signature) {
        ShowInformation("Bilden är signerad och kan därför inte redigeras!");
    } else if (!document_.external() && properties.categories.isEmpty()) {
        Q_EMIT categoryMissing();
        ShowInformation("Minst en kategori måste väljas!\rÄndra detta och försök igen.");
    } else {
        return true;
    }
    return false;
}

bool SaveCommands::save(SaveMode mode)
{
    // A DICOM object needs neither a file record nor the filing checks.
    if (!document_.dicom() && !(document_.file() && acceptsFiling()))
        return false;
    // Worked out once, so that the saver gets pixels and annotations with the same crop.
    const std::optional<SaveContent> content = SaveContent::selected(document_);
    if (!content)
        return false;
    if (document_.dicom())
        return saveDicomObject(document_, *content, mode, saveTarget(document_, frame_.imageManager()));
    if (!document_.external())
        return saveArchivePicture(document_, *content, mode);

    // Its one file belongs to the program that delivered it, so there is no new one to make.
    saveExternalPicture(document_, *content);
    if (mode == SaveMode::AsNew)
        document_.reload();
    return true;
}

} // namespace orvand
