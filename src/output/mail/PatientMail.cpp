/*
 * Builds a mail draft for one patient and hands it to the sender. The patient is loaded first,
 * then greeting and subject are composed, and each picture is copied or rendered into a new
 * temporary folder whose paths become the attachments. The sender runs last, so an error on the
 * way opens no draft.
 */
#include "output/mail/PatientMail.h"

#include "core/context/ModuleContext.h"
#include "core/patients/Patient.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "core/util/Texts.h"
#include "imaging/codecs/PictureFiles.h"
#include "output/export/NamedCopy.h"
#include "output/mail/TMailSender.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"
#include "records/dicom/DicomImageData.h"

#include <QTemporaryDir>

namespace orvand {
namespace {

QString recipient(const Patient& patient)
{
    // Without a stored address the user is told so, and the returned prompt text takes the
    // address's place in the draft.
    const QString address = patient.row.text("EMAIL").trimmed();
    if (!address.isEmpty())
        return address;
    ShowInformation("Patienten har ingen e-postadress i Orvand.\rE-postadress måste fyllas i manuellt.");
    return TranslateText("Fyll i patientens e-post adress här");
}

/// One for each mail, so that the next mail cannot change the attachments of an open draft.
QString newAttachmentFolder()
{
    QTemporaryDir folder(GetTempDirectory() + "mail-XXXXXX");
    if (!folder.isValid())
        throw Error(systemErrorText(folder.errorString()));
    // Otherwise QTemporaryDir would delete the folder on return, before any attachment is written
    // to it.
    folder.setAutoRemove(false);
    return folder.path() + '/';
}

QString renderedCopy(const OutputItem& item, const QString& folder)
{
    const QImage picture = item.picture();
    const QString comment =
        ReplaceInvalidChars(item.record->text(tags::ImageComments).trimmed().toUpper(), '_');
    // Patient 12, place 3, modality XC and the comment "left" are joined as 12_3_XC_LEFT. The
    // place keeps pictures apart that agree in all the rest.
    const QStringList parts{QString::number(item.patient), QString::number(item.place),
                            item.record->text(tags::Modality), comment};
    const QString file = folder + safePathComponent(parts.join('_')) + ".jpg";
    SaveGraphicFile(picture, file, 100);
    return file;
}

} // namespace

void mailPictures(ModuleContext& context, TMailSender& sender, int patient, const OutputItems& items)
{
    guarded("Det gick inte att skicka e-post!", [&] {
        // Checked first, so that nobody is asked for an address when no mail can be opened.
        TMailSender::requireClient();
        const auto found = loadPatient(context.hostConnection, patient);
        if (!found)
            throw Error(noSuchPatientText(patient));
        const QString clinic = context.user.CurrentKlinikname;
        Mail mail{.ToEmail = {recipient(*found)},
                  .Subject = TranslateText("Bilder från ") + clinic,
                  .TextToSend = {TranslateText("Hejsan ") + found->firstName + '!', "", "", "",
                                 TranslateText("Med vänlig hälsning"), "", clinic}};
        const QString folder = newAttachmentFolder();
        for (const OutputItem& item : items) {
            // One picture of another patient stops the whole mail, since the sender is not
            // reached.
            if (item.patient != patient)
                throw Error(TranslateText("Bilden tillhör en annan patient."));
            if (item.isDicom())
                mail.FileNames << renderedCopy(item, folder);
            else if (const auto copy = copyWithCategories(context.hostConnection, item, folder))
                mail.FileNames << *copy;
        }
        sender.Execute(mail);
    });
}

} // namespace orvand
