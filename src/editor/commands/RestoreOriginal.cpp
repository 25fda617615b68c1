/*
 * Puts a picture back to its original look, by one of two paths chosen by whether the document has
 * a file. For a file the picture store does the restoring and the document is loaded again from
 * the result. For a DICOM object a kept original is searched for when a menu holding the command
 * is about to open, and a copy of it is loaded into the document. The search result is remembered
 * until the next load, and together with the read-only and signature state it decides whether the
 * command is enabled.
 */
#include "editor/commands/RestoreOriginal.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/progress/Hourglass.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/window/EditorFrame.h"
#include "records/dicom/DicomUid.h"
#include "records/manager/TDicomImageManager.h"
#include "records/store/PictureStore.h"

#include <QMenu>

namespace orvand {

RestoreOriginal::RestoreOriginal(EditorFrame& frame) : frame_(frame), document_(frame.document())
{
    action_ = frame.addCommand(
        EditorPlace::RestoreOriginal, "restoreOriginal", "Återställ till originalbild", [this] {
            try {
                // Exceptions from either path end in the handler below, so restoreFile and
                // restoreDicom can simply throw.
                document_.file() ? restoreFile() : restoreDicom();
            } catch (const std::exception& error) {
                ShowMessageText(storeFailureText("Det gick inte att återställa originalbilden!", error));
            }
        });
    // A result found for the previous picture must not serve the next one, so each load goes back
    // to "not looked for".
    connect(&document_, &EditorDocument::loaded, this, [this] {
        dicomOriginal_.reset();
        updateAction();
    });
    // Asking every server would delay each picture, for a command that is seldom wanted.
    for (QObject* holder : action_->associatedObjects())
        if (const auto* menu = qobject_cast<QMenu*>(holder))
            connect(menu, &QMenu::aboutToShow, this, &RestoreOriginal::findDicomOriginal);
}

void RestoreOriginal::updateAction()
{
    // The store refuses a signed picture; the command should not ask first.
    const bool isSigned = document_.properties().signature.has_value();
    // "Not looked for" and "looked for, none found" both come out as null here, and both leave the
    // command off for a DICOM object.
    action_->setEnabled(!document_.context().isReadOnly() && !isSigned &&
                        (document_.file() || dicomOriginal_.value_or(nullptr)));
}

void RestoreOriginal::findDicomOriginal()
{
    // The test is on the optional, not on the pointer in it, so an earlier search that found
    // nothing also stops a new one.
    if (!document_.dicom() || dicomOriginal_ || document_.context().isReadOnly())
        return;
    const Hourglass hourglass(frame_.dialog());
    // Set before the search, so that a search that fails counts as done and is not repeated, with
    // its message, at every opening of the menu.
    dicomOriginal_ = nullptr;
    // The first character is replaced, not preceded: "1234" is looked up as "X234".
    const QString patientId = 'X' + document_.dicom()->text(tags::PatientID).mid(1);
    const QString uid = document_.dicom()->text(tags::SOPInstanceUID);
    // For the UID "1.2.3" the older forms tried are "9.2.3" and "X1.2.3". The first hit wins,
    // since the loop asks no further once the pointer is set. After a failure updateAction still
    // runs.
    guarded("Det gick inte att hämta information om eventuell Original-DICOM-fil!", [&] {
        // Originals were once kept under the object's UID with its first digit made a 9.
        for (const QString& originalUid :
             {originalCopyUid(uid), QString('9' + uid.mid(1)), QString('X' + uid)})
            if (!*dicomOriginal_)
                dicomOriginal_ = frame_.imageManager().sources().GetImage({patientId, originalUid});
    });
    updateAction();
}

void RestoreOriginal::restoreFile()
{
    if (AskYesNo("Vill du återställa filen till originalutseendet?") != Answer::Yes)
        return;
    FileImageData& file = *document_.file();
    // A picture that is new or has no number above zero has no key to find an original by in the
    // store.
    if (document_.item().isNew || file.lopnr < 1)
        return ShowInformation("Originalfilen saknas!");

    // The lambda bounds the progress display, which is gone before the document loads and the next
    // question is asked.
    const SavedPicture restored = [&] {
        const ProgressScope progress(TranslateText("Packa / packa upp"),
                                     TranslateText("Bearbetar filen, vänta..."));
        return PictureStore(document_.context()).restoreOriginal({file.patientnr, file.lopnr});
    }();
    // The record must name the restored file, and let go of the picture it holds, before the load
    // below, or the old look could come back.
    file.loadedfilename = restored.path;
    file.dropPicture();
    document_.markSaved();
    document_.load(document_.item());
    offerToRemoveAnnotations();
}

/// Nothing records how a picture was cropped or turned, so its annotations cannot be moved back.
void RestoreOriginal::offerToRemoveAnnotations()
{
    if (!document_.layer().objects().isEmpty() &&
        AskYesNo("Om bilden var beskuren, spegelvänd, roterad eller hade en annan storlek, ligger "
                 "ritobjekten och mätningarna nu på fel plats.\r\rRadera dem?") == Answer::Yes)
        document_.layer().removeAll();
}

void RestoreOriginal::restoreDicom()
{
    if (AskYesNo("Vill du återställa bilden till originalutseendet?") != Answer::Yes)
        return;
    // A copy under the picture's own identity, so that no save can reach the kept original.
    const DicomDataSetPtr copy = (*dicomOriginal_)->wholeObject().clone();
    for (const DicomTag tag :
         {tags::SOPInstanceUID, tags::PatientID, tags::StudyInstanceUID, tags::SeriesInstanceUID})
        copy->SetText(tag, document_.dicom()->text(tag));
    document_.loadInPlace(copy);
    // The log gets the last 30 characters of the UID; one of 40 characters loses its first 10.
    WriteLog("Återställer", copy->GetText(tags::SOPInstanceUID).right(30), document_.auditedPatient());
}

} // namespace orvand
