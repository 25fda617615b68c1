/*
 * Adds the sign, unlock and delete commands to the editor frame, together with a text that shows
 * the signature state. Whenever the document reports a change of state or properties,
 * updateActions works out again which commands are enabled, and the handlers rely on that for
 * their preconditions. Signing just marks the properties as signed, while unlocking changes the
 * open document and deleting acts on the DICOM record itself. The last two confirm the user and
 * check the rights before they ask for a yes, and both leave an entry in the audit log.
 */
#include "editor/commands/RecordCommands.h"

#include "core/audit/AuditLog.h"
#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/saving/DicomRights.h"
#include "editor/window/EditorFrame.h"
#include "records/manager/TBildEditorForm.h"
#include "records/signing/TfrmBildSignering.h"

#include <QAction>

namespace orvand {

RecordCommands::RecordCommands(EditorFrame& frame)
    : frame_(frame), document_(frame.document()),
      sign_(frame.addCommand(EditorPlace::Sign, "Signera1", "Signera...", [this] { sign(); })),
      signatureState_(new QAction(&frame.dialog())),
      unlock_(
          frame.addCommand(EditorPlace::Unlock, "unlock", "Lås upp för redigering", [this] { unlock(); })),
      delete_(frame.addCommand(EditorPlace::DeleteButton, "btnDelete", "Radera", [this] { deleteObject(); }))
{
    signatureState_->setObjectName("signatureState");
    // The text is composed in signatureText from parts that are already translated, with a name
    // and a date in it, so it must not be looked up as a whole.
    keepUntranslated(signatureState_);
    frame.place(EditorPlace::SignatureState, signatureState_);
    connect(&document_, &EditorDocument::stateChanged, this, &RecordCommands::updateActions);
    connect(&document_, &EditorDocument::propertiesChanged, this, &RecordCommands::updateActions);
    updateActions();
}

QString RecordCommands::signatureText() const
{
    const DocumentProperties& properties = document_.properties();
    const QString signedBy = TranslateText("Signerad av: ");
    // A stored signature takes precedence and shows its own signer and time. One that is still
    // waiting for a save shows the current user and today's date, without a time.
    if (properties.signature)
        return signedBy + properties.signature->signer + ' ' + formatDateTime(properties.signature->date);
    if (properties.bildensignerades)
        return signedBy + document_.context().user.currentUserName + ' ' + formatDate(QDate::currentDate());
    return TranslateText("(inte signerad)");
}

void RecordCommands::updateActions()
{
    const DocumentProperties& properties = document_.properties();
    // Only the archive's rows have room for a signature.
    const bool signable = document_.file() && !document_.external() && document_.maySave();
    // Either kind of signature, stored or pending, turns the command off, so a picture cannot be
    // signed twice.
    sign_->setEnabled(signable && document_.context().user.UserHasSignRights && !properties.signature &&
                      !properties.bildensignerades);
    // Qt reads a single & in an action's text as a shortcut marker, so a signer "A & B" has to be
    // passed as "A && B" to show correctly.
    signatureState_->setText(signatureText().replace('&', "&&"));
    unlock_->setEnabled(document_.isLocked() && !document_.isPlaceholder());
    delete_->setEnabled(document_.dicom() && document_.dicom()->isStored() &&
                        !document_.context().isReadOnly());
}

void RecordCommands::sign()
{
    // Cancelling the dialog leaves the document untouched. Going through changeProperties lets the
    // document announce the change, which brings updateActions back to refresh the text and the
    // button.
    if (TfrmBildSignering(document_.context(), &frame_.dialog()).exec() == QDialog::Accepted)
        document_.changeProperties(
            [](DocumentProperties& properties) { properties.bildensignerades = true; });
}

void RecordCommands::unlock()
{
    // The signing right may have been cut elsewhere since the log-in.
    if (!userConfirmedBeforeWriting(document_.context()))
        return;
    if (!document_.context().user.UserHasSignRights)
        return ShowInformation("Du saknar rättigheter för att låsa upp en bild för redigering!\r"
                               "Det krävs signeringsrätt för att låsa upp bilder för redigering.");
    if (AskYesNo("OBS! Detta låser upp bilden för 8-bitars redigering. Detta går EJ att ångra.\r\r"
                 "Redigera bilden?") != Answer::Yes)
        return;
    // The entry is written before the unlocking, which the user has just been told cannot be
    // undone.
    WriteLog("UnlockDICOM", auditedUid(document_.attribute(tags::SOPInstanceUID)),
             document_.auditedPatient());
    document_.unlock();
    document_.markPictureModified();
}

void RecordCommands::deleteObject()
{
    // There is no null check here: updateActions enables the command only while the document has a
    // stored DICOM object.
    DicomImageData& record = *document_.dicom();
    // The server deletes for anybody who asks, so the user and the rights are asked about first.
    if (!userConfirmedBeforeWriting(document_.context()))
        return;
    if (!mayDelete(document_.context().user, record))
        return ShowInformation("Du har inte rättighet att radera den här bilden!");
    const char* question =
        isFolder(record.m_handler)
            ? "OBS! Detta raderar bilden från DicomDir, operationen går ej att ångra!\r\rRadera bilden?"
            : "OBS! Detta raderar bilden från alla anslutna DICOM-servrar!\r\rRadera bilden?";
    if (AskYesNo(question) != Answer::Yes)
        return;
    const int patient = document_.auditedPatient();
    // A failed deletion ends here with a message, so the log gets no entry for it and the editor
    // stays open.
    if (!record.Delete())
        return ShowInformation("Det gick inte att radera bilden!");
    WriteLog("DEL PIC", record.text(tags::SOPInstanceUID), patient);
    // Closes the editor with a result of its own, by which whoever opened the dialog can tell a
    // deletion from an ordinary close.
    frame_.dialog().done(TBildEditorForm::Deleted);
}

} // namespace orvand
