/*
 * Decides how a thumbnail is opened and runs the editor window. The overload for thumbnails picks
 * the route and gets a record from recordOf; the overload for records creates the window, places
 * it and shows it, modally or not. Only a modal editor can report Saved or Deleted.
 */
#include "archive/opening/ShowEditor.h"

#include "archive/opening/OpenDocument.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "records/images/PictureFileImageData.h"

#include <QDialog>
#include <QScreen>

namespace orvand {
namespace {

bool isDicom(const UlvImageData* record)
{
    return record && !dynamic_cast<const FileImageData*>(record);
}

QPoint usualCorner(const QWidget& editor)
{
    const QRect workArea = editor.screen()->availableGeometry();
    if (settings::editorStartsMaximized.isOn())
        return workArea.topLeft();
    // Centres a window of 800 x 600: a work area of 1920 x 1040 gives an offset of (560, 220).
    return workArea.topLeft() + QPoint(workArea.width() / 2 - 400, workArea.height() / 2 - 300);
}

EditorOutcome outcomeOf(int result)
{
    // QDialog::Rejected is 0, the same number as NotShown. Without this mapping a cancelled editor
    // would look as if it had never opened.
    const auto outcome = static_cast<EditorOutcome>(result);
    return outcome == EditorOutcome::Saved || outcome == EditorOutcome::Deleted ? outcome
                                                                                : EditorOutcome::Closed;
}

} // namespace

std::shared_ptr<UlvImageData> recordOf(const Thumbnail& item)
{
    // The result can be null for a DICOM thumbnail without a record, as no record is built for it
    // from a file name.
    if (item.ImageData || item.kind == ThumbnailKind::Dicom)
        return item.ImageData;
    auto record = std::make_shared<PictureFileImageData>();
    record->loadedfilename = item.FileName;
    record->thumbfilename = item.ThumbFileName;
    record->patientnr = item.PatientNr;
    record->lopnr = item.LopNr;
    record->bildflik = item.BildFlik;
    record->FilDatum = item.date().startOfDay();
    record->FromXRay = item.RTGBild;
    return record;
}

EditorOutcome ShowEditor(const EditorCreator& createEditor, const std::shared_ptr<UlvImageData>& record,
                         const EditorOptions& options)
{
    if (!createEditor)
        return EditorOutcome::NotShown;
    const bool dicom = isDicom(record.get());
    const auto show = [&] {
        std::unique_ptr<QDialog> editor(createEditor(record));
        editor->move(options.position ? *options.position : usualCorner(*editor));
        if (options.modal)
            return outcomeOf(editor->exec());
        // The window now deletes itself when closed, hence the release below; a unique_ptr that
        // still owned it would destroy it on return.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->setWindowFlag(Qt::WindowStaysOnTopHint, !dicom);
        editor.release()->show();
        return EditorOutcome::Closed;
    };
    return guardedValue(dicom ? "Det gick inte att visa bildredigeringsföndtret!"
                              : "Det gick inte att visa bildredigeringsfönstret!",
                        EditorOutcome::NotShown, show, ShowMessageText);
}

EditorOutcome ShowEditor(const EditorCreator& createEditor, const Thumbnail& item,
                         const EditorOptions& options)
{
    if (item.isPictureFile() || isDicom(item.ImageData.get()))
        return ShowEditor(createEditor, recordOf(item), options);
    // Only a DICOM thumbnail without a record gets this far; one with a record has gone to the
    // editor.
    if (item.kind == ThumbnailKind::Dicom)
        ShowInformation("Bilden är inte tillgänglig!");
    else
        openDocument(item.FileName);
    return EditorOutcome::NotShown;
}

} // namespace orvand
