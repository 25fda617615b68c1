// Opening and leaving patients.

#include "archive/ArchiveParts.h"

#include "archive/commands/UnsavedVideos.h"
#include "core/audit/AuditLog.h"
#include "core/db/QueryHelpers.h"
#include "core/patients/RecentPatients.h"
#include "core/patients/WarningNote.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"

namespace orvand {
namespace {

QString windowCaption(const ModuleContext& context, const std::optional<ActivePatient>& patient)
{
    return TranslateText("Orvand på ") + context.DBConnection.ServerName + ": " +
           context.DBConnection.Databasename + TranslateText(" - användare: ") +
           context.user.currentUserName + (patient ? patient->caption() : "") + "  " +
           TranslateText("klinik:") + ' ' + context.user.CurrentKlinikname;
}

bool isBirthday(QDate birthDate, QDate today)
{
    return birthDate.month() == today.month() && birthDate.day() == today.day();
}

} // namespace

const std::optional<ActivePatient>& Archive::patient() const
{
    return parts_->patient;
}

int Archive::patientNr() const
{
    return patient() ? patient()->patientNr : 0;
}

int Archive::OpenPatient(const QString& pnr)
{
    return parts_->gate.lookUp(pnr);
}

bool Archive::updateActivePatient(int number, bool gotoregflik)
{
    if (patient() && number != patientNr() && hooks().mayChangePatient && !hooks().mayChangePatient()) {
        reloadPictures(true);
        return false;
    }

    Parts& parts = *parts_;
    // Questions and notices may come before the rebuild. Nothing of the patient before may show behind them.
    parts.tabs.blank();
    parts.visits->blank();
    parts.context.hostConnection.rollback();
    // Nor her name: the caption must not name her above another's questions, or above nobody's pictures.
    if (number != patientNr())
        Q_EMIT captionChanged(windowCaption(parts.context, std::nullopt));

    const PatientGate::Admission admission = parts.gate.admit(number);
    if (const auto* refusal = std::get_if<PatientGate::Refusal>(&admission)) {
        closePatient();
        if (*refusal == PatientGate::Refusal::Missing || *refusal == PatientGate::Refusal::Locked)
            choosePatient();
        return patient() && patientNr() == number;
    }

    const bool anotherPatient = number != patientNr();
    parts.patient = std::get<ActivePatient>(admission);
    if (anotherPatient)
        parts.visits->setPatient(number);
    updateLast5PatsInIniFile(number, patient()->name());
    announcePatient();
    showPatientNotices(gotoregflik);
    // The host may have opened somebody else while a notice was up.
    if (patientNr() != number)
        return false;

    // Her counts are read on another connection while the rest of her is read here; they are taken
    // before the audit line that names her total. Only this opening may take them, and only after the
    // notices: one may stay up for minutes while others store pictures of hers.
    parts.tabs.countAhead();
    const auto notAhead = qScopeGuard([&parts] { parts.tabs.forgetCountAhead(); });
    const ActivePatient opened = *patient();
    parts.arkivpatientchanged = true;
    reloadPictures(!gotoregflik);
    // The fill has just counted them.
    const std::optional<int> counted = parts.tabs.countedPictures();
    WriteLog("Valt pat", "Antal bilder: " + QString::number(counted ? *counted : AntalBilder()), number);
    if (patientNr() != number)
        return false;
    parts.context.siblings->UpdateFloater(opened.personNr);
    parts.context.host.NotifyHostPatient(number, opened.caption());
    return true;
}

void Archive::announcePatient()
{
    updateActions();
    Q_EMIT captionChanged(windowCaption(parts_->context, patient()));
    Q_EMIT patientChanged();
}

void Archive::showPatientNotices(bool gotoregflik)
{
    const ActivePatient opened = *patient();
    const QDate today = QDate::currentDate();
    const WarningNote note = readWarning();
    if (opened.locked)
        actions().lockNotice->trigger();
    if (!gotoregflik)
        return;
    if (hooks().showGreeting && parts_->context.startup.ShowGrattisRuta &&
        isBirthday(opened.birthDate, today))
        guarded("Följande fel har uppstått: ", [&] { hooks().showGreeting(opened); });
    if (note.isDue(today))
        editWarning();
}

WarningNote Archive::readWarning()
{
    WarningNote note;
    try {
        if (patient())
            note = loadWarningNote(parts_->context.hostConnection, patientNr());
    } catch (const std::exception& error) {
        showOpenFailure("CAVE", error);
    }
    parts_->warningButton->showNote(note.text);
    return note;
}

void Archive::editWarning()
{
    if (patient() && hooks().editWarning)
        guarded("Följande fel har uppstått: ", [this] { hooks().editWarning(ActivePatient(*patient())); });
    readWarning();
}

void Archive::closePatient()
{
    parts_->tabs.deleteAllPictures();
    parts_->patient.reset();
    parts_->visits->setPatient(0);
    readWarning();
    announcePatient();
    reloadPictures(true);
}

bool Archive::switchToPatient(int number)
{
    return number > 0 && CanLeavePatient() && updateActivePatient(number, true);
}

void Archive::choosePatient()
{
    if (!hooks().findPatient || !CanLeavePatient())
        return;
    const auto find = [this] { return hooks().findPatient(true); };
    const PatientChoice choice = guardedValue("Följande fel har uppstått: ", PatientChoice(), find);
    if (choice.outcome == PatientChoice::Outcome::Chosen) {
        updateActivePatient(choice.patientNr, true);
    } else if (choice.outcome == PatientChoice::Outcome::Cancelled) {
        resumePatient();
    } else {
        closePatient();
        if (choice.outcome == PatientChoice::Outcome::Quit)
            Q_EMIT quitRequested();
        else
            Q_EMIT logOutRequested();
    }
}

void Archive::resumePatient()
{
    // Her card is within reach of the search, so she may have been changed, locked or deleted.
    const auto current = patient() ? parts_->gate.reread(patientNr()) : std::nullopt;
    if (!current)
        return closePatient();
    parts_->patient = current;
    announcePatient();
    undo();
}

bool Archive::CanLeavePatient()
{
    if (refuseForRed() || !giveUpUnsavedVideos(grid()) || !mayStopFetch())
        return false;
    if (arkivModified() && !parts_->context.isReadOnly()) {
        const Answer answer = AskYesNoCancel("Spara ändringar?");
        if (answer == Answer::Cancel || (answer == Answer::Yes && !arkivSave(false)))
            return false;
    }
    parts_->tabs.deleteAllPictures();
    for (const char* livePictures : {"livepic*.bmp", "livepic*.tmb"})
        DeleteFilesByMask(GetTempDirectory(), livePictures);
    return true;
}

void Archive::selectRegistration(int lopNr)
{
    parts_->visits->selectRegistration(lopNr);
}

} // namespace orvand
