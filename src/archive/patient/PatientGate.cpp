/*
 * Turns a personal number into a patient number, and a patient number into an open patient or a
 * refusal. read() holds the checks and their order; admit() adds the talk about unlocking and
 * tries again, while reread() runs the same checks and drops the reason for a refusal. No result
 * is kept between calls, so a patient who has been locked or deleted meanwhile is noticed at the
 * next read.
 */
#include "archive/patient/PatientGate.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/patients/Patient.h"
#include "core/patients/PatientLock.h"
#include "core/patients/PersonalNumber.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"

#include <QWidget>

namespace orvand {
namespace {

ActivePatient activePatientOf(const Patient& patient, PatientAccess access)
{
    // The site's number rules matter only when the age must come from the number.
    const auto rules = patient.birthDate.isValid() ? PersonalNumberRules() : PersonalNumberRules::load();
    // A patient who is still locked never gets here, because read() refuses her first.
    return {.patientNr = patient.number,
            .personNr = patient.personalNumber,
            .firstName = patient.firstName,
            .lastName = patient.lastName,
            .birthDate = patient.birthDate,
            .age = GetPatAge(patient.personalNumber, patient.birthDate, rules),
            .locked = access == PatientAccess::UnlockedForClinic};
}

} // namespace

int PatientGate::lookUp(const QString& personalNumber) const
{
    const auto find = [&] {
        const QList<Patient> found = patientsMatchingPersonalNumber(context_.hostConnection, personalNumber);
        if (found.isEmpty())
            ShowInformation("Patienten finns ej i Orvand");
        else if (found.size() > 1)
            ShowMessageText(TranslateText("Det finns ") + QString::number(found.size()) +
                            TranslateText(" pat med sökt persnr"));
        // No match and several matches both give 0, after different messages. With three matches
        // the user reads the count 3 and no patient is picked for him.
        return found.size() == 1 ? found.first().number : 0;
    };
    return guardedValue("Det gick inte att öppna tabellen KUNDER!", 0, find, ShowMessageText);
}

PatientGate::Admission PatientGate::read(int patientNr) const
{
    // Comes before any query, so that neither admit() nor reread() loads a patient for a security
    // user.
    if (context_.isSecurityUser())
        return Refusal::Forbidden;
    Connection& db = context_.hostConnection;
    try {
        const std::optional<Patient> patient = loadPatient(db, patientNr);
        if (!patient)
            return Refusal::Missing;
        const PatientAccess access =
            patientAccess(db, patientNr, {context_.PatientDataLockable, context_.user.CurrentKlinikNr});
        if (access == PatientAccess::Locked)
            return Refusal::Locked;
        return activePatientOf(*patient, access);
    } catch (const std::exception& error) {
        // Database errors are reported here, so callers get Failed with the message already shown.
        ShowMessageText(TranslateText("Det gick inte att öppna tabellen ") + "Kunder!\r\r" +
                        errorText(error));
        return Refusal::Failed;
    }
}

PatientGate::Admission PatientGate::admit(int patientNr) const
{
    Admission admission = read(patientNr);
    // Holds the admission by reference, so the loop below tests the latest read and not the first.
    const auto refusedAs = [&admission](Refusal refusal) {
        return std::holds_alternative<Refusal>(admission) && std::get<Refusal>(admission) == refusal;
    };
    // Asks again for as long as she is still locked after an unlocking, and ends when the user
    // declines. Each round is logged as an attempt of its own.
    while (refusedAs(Refusal::Locked) && offerUnlock(patientNr))
        admission = read(patientNr);
    // Of the refusals only Missing still needs a message: offerUnlock() has spoken of Locked and
    // read() of Failed. Forbidden goes back to the caller without one.
    if (refusedAs(Refusal::Missing))
        ShowMessageText(TranslateText("Det finns ingen patient med patientnr ") + QString::number(patientNr) +
                        "!\r\r" + TranslateText("Välj en patient från patientregistret"));
    return admission;
}

std::optional<ActivePatient> PatientGate::reread(int patientNr) const
{
    const Admission admission = read(patientNr);
    const auto* patient = std::get_if<ActivePatient>(&admission);
    return patient ? std::optional(*patient) : std::nullopt;
}

bool PatientGate::offerUnlock(int patientNr) const
{
    // Logged before the question is put, so that an attempt the user then gives up is recorded
    // too.
    WriteLog("PATLOCKED", "Försök att öppna låst patient på " + context_.user.CurrentKlinikname, patientNr);
    const Answer answer = AskYesNo("Den valda patienten har valt att låsa sin journaldata!\r"
                                   "Den inloggade kliniken har inte rättighet att läsa journalen!\r\r"
                                   "Vill du låsa upp patientens journal?");
    if (answer != Answer::Yes || !hooks_.unlockPatient)
        return false;
    // True means only that the hook has run, not that the lock is gone; admit() reads the patient
    // again to find out.
    hooks_.unlockPatient(patientNr);
    return true;
}

void PatientGate::showLockNotice(int patientNr, const QWidget& window) const
{
    guarded("Det uppstod ett fel vid hämtning av data!", [&] {
        const QDate lastDay =
            context_.hostConnection
                .scalar("SELECT SLUTDATUM FROM UNLOCKEDKLINIKER WHERE PATIENTNR = :patientnr AND KLINIKNR = "
                        ":kliniknr",
                        {{"patientnr", patientNr}, {"kliniknr", context_.user.CurrentKlinikNr}})
                .toDate();
        const QString text = "Patienten har valt att låsa sina uppgifter!\r"
                             "Dock är uppgifterna upplåsta för den aktuella kliniken ";
        const QPoint point = window.mapToGlobal(QPoint(window.width() / 2, 100));
        // Without a valid end date the notice says that the unlocking lasts until the treatment
        // ends.
        if (lastDay.isValid())
            ShowInfoHint(TranslateText(text + "till och med") + ' ' + formatDate(lastDay), point);
        else
            ShowTranslatedInfoHint(text + "tills behandlingen avslutas.", point);
    });
}

} // namespace orvand
