/*
 * Checks, builds and stores the edited object, then brings the document into step with what was
 * stored. The rights and the target are checked before the object is built, its class and size
 * afterwards, when the edits are in it. Saving as new gives the object a new identity and a record
 * of its own; otherwise the document's own record takes it over. The log entry and the change to
 * the document come after a successful store, so an early return leaves the document as it was.
 */
#include "editor/saving/DicomSaver.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/saving/DicomRights.h"
#include "editor/saving/EditedObject.h"
#include "editor/saving/SaveTarget.h"
#include "records/dicom/DicomUid.h"
#include "records/dicom/ObjectCompletion.h"

#include <QFileInfo>

namespace orvand {

namespace {

// A copy is for showing; the X-ray classes know it only by this value.
const QString kIntentOfCopies = "FOR PRESENTATION";

/// Translated; empty when the save may go on.
QString refusal(const EditorDocument& document, SaveMode mode, const ImageHandler* target)
{
    const TUlvenorUser& user = document.context().user;
    // The stored intent decides, whatever has been typed into the panel.
    const QString intent =
        mode == SaveMode::AsNew ? kIntentOfCopies : document.dicom()->text(tags::PresentationIntentType);
    // A new copy is judged as a presentation image. A user with WriteOnlyPresentation is thus
    // refused when overwriting a "FOR PROCESSING" picture but may save it as new.
    if (!mayRewrite(user, intent))
        return TranslateText("Du har inte tillräckliga rättigheter att spara om den här bilden!");
    // Must stand before mayStoreTo(), which is given the target by reference.
    if (!target)
        return TranslateText("Ingen DICOM-server eller DICOM-katalog är vald!");
    if (!mayStoreTo(user, *target))
        return TranslateText("Du har inte tillräckliga rättigheter att spara den här bilden på den valda "
                             "DICOM-servern!\r\rVälj ett DICOM-dir istället.");
    return {};
}

QString refusal(const DicomDataSet& object, const ImageHandler& target)
{
    if (object.GetText(tags::SOPClassUID).trimmed().isEmpty())
        return TranslateText("TAGgen SOPClassUID får ej vara tom!\r\rVälj en SOPClassUID och försök igen!\r\r"
                             "I Systemregistret går det att ställa in standard-SOPClass för varje Modality");
    if (!holdsPictures(object.GetText(tags::SOPClassUID)))
        return TranslateText(kNoPictureClass);
    // An empty text means no objection, as in the other checks.
    return target.sizeRefusal(object);
}

bool refused(const QString& text)
{
    if (!text.isEmpty())
        ShowMessageText(text);
    return !text.isEmpty();
}

// Expects the edits to be in the object already, since the new UID is made from its patient ID.
// The class is mapped from the one the object has at this point.
void giveNewIdentity(DicomDataSet& object, const ModuleContext& context)
{
    object.SetText(tags::PresentationIntentType, kIntentOfCopies);
    object.SetText(tags::SOPClassUID, presentationClassOf(object.GetText(tags::SOPClassUID)));
    object.SetText(
        tags::SOPInstanceUID,
        GenerateDicomUID(context.CurrentSiteIDType, object.GetText(tags::PatientID), QDate::currentDate()));
}

void storeOriginal(const EditorDocument& document, ImageHandler& target)
{
    // Null when there is no original or it is not a DICOM record; then there is nothing to store.
    auto* original = dynamic_cast<DicomImageData*>(document.item().OrgImageData.get());
    if (!original || !document.context().startup.keepOriginalDicom)
        return;
    original->m_handler = &target;
    // The copy has been given the class chosen for the picture, which is no reason to keep it in colour.
    original->completeForItsClass();
    original->SetDcmFileName(original->standardFileName());
    // A failure is shown but not returned: the edited picture is already stored by now, and the
    // save counts as done.
    if (QString reason; !original->Store(true, reason))
        ShowMessageText(TranslateText("Det gick inte att spara Originalbilden!") + "\r\r" + reason);
}

} // namespace

bool saveDicomObject(EditorDocument& document, const SaveContent& content, SaveMode mode,
                     ImageHandler* target)
{
    if (refused(refusal(document, mode, target)))
        return false;
    // This is a clone, so what follows can change it without touching the open object. When it is
    // null, editedObject() has already dealt with the user.
    const DicomDataSetPtr object = editedObject(document, content);
    if (!object || refused(refusal(*object, *target)))
        return false;
    // Read before the store, so the log names the patient the document had when the save began.
    const int patient = document.auditedPatient();

    DicomRecord copy;
    // From here on, a null copy means that the existing record is being overwritten.
    if (mode == SaveMode::AsNew) {
        giveNewIdentity(*object, document.context());
        copy = std::make_shared<DicomImageData>(target, object);
    }
    // Comes after giveNewIdentity(), which may have changed the class that decides what is
    // completed.
    completeForClass(*object);
    DicomImageData& record = copy ? *copy : *document.dicom();
    if (!record.storeInstead(object, *target, ChosenTransferSyntax(document, target))) {
        const QString doubt = record.storeDoubt();
        if (doubt.isEmpty())
            return false;
        // A copy in doubt ends here. The call further down saves as new and so always has a copy,
        // which means it cannot ask and recurse a second time.
        if (copy) {
            ShowError(doubt);
            return false;
        }
        // The edit stays open either way; only a new instance gets past a server's earlier copy.
        return AskYesNoRaw(doubt + "\r\r" +
                           TranslateText("Ändringarna finns kvar i bildeditorn. Vill du spara dem som en ny "
                                         "bild med \"Spara ny\"?")) == Answer::Yes &&
               saveDicomObject(document, content, SaveMode::AsNew, target);
    }
    // A folder is logged by file name, a server by the end of the instance UID.
    WriteLog("Sparar",
             isFolder(target) ? QFileInfo(record.GetDcmFileName()).fileName()
                              : auditedUid(record.text(tags::SOPInstanceUID)),
             patient);

    // A copy leaves the stored picture alone, so the original is kept just when that picture has
    // been overwritten.
    if (copy) {
        document.continueAsNew(copy);
    } else {
        storeOriginal(document, *target);
        document.markSaved();
    }
    return true;
}

} // namespace orvand
