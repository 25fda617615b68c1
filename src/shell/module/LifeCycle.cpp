/*
 * Builds, hands over and ends the one module of the process, and turns the host's messages into
 * patients to open. RecieveMessage only records a change of patient in pending_. The next
 * ViewMainForm or SelectPatient first takes over the host's current values and then lets
 * openPendingPatient use the record up. The module works on the context inside link_, so the link
 * is made first and ended last.
 */
#include "shell/module/LifeCycle.h"

#include "acquisition/intake/Intake.h"
#include "archive/Archive.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "shell/exchange/PatientExchange.h"
#include "shell/module/CaptureLeftovers.h"
#include "shell/module/ConnectionKeeper.h"
#include "shell/module/DetachedWindows.h"
#include "shell/module/HostLink.h"
#include "shell/module/Module.h"
#include "shell/module/UserSession.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

namespace orvand {

namespace {

const QString unhandledError = QStringLiteral("Ett ohanterat fel har uppstått i programmet!");

/// What a user may see depends on these.
auto identityOf(const TUlvenorUser& user)
{
    // The tuple holds copies, so one taken before SetDefaultData still describes the former user
    // afterwards.
    return std::tuple(user.currentUser, user.CurrentUserType, user.CurrentKlinikNr);
}

} // namespace

LifeCycle::LifeCycle() = default;

LifeCycle& LifeCycle::instance()
{
    static LifeCycle lifeCycle;
    return lifeCycle;
}

LifeCycle::~LifeCycle()
{
    // The library is being unloaded. Widgets cannot be destroyed once the application is gone.
    if (QCoreApplication::instance()) {
        CleanUp();
    } else {
        // Once released, the pointers are null, and the members' own destructors have nothing left
        // to delete.
        std::ignore = module_.release();
        std::ignore = link_.release();
    }
}

// Works in two stages. A failure in createWindow ends module and link and returns false; a failure
// in the second stage is reported by guarded, and the module stays.
bool LifeCycle::CreateMainForm(TUlvLoginWindow& login, const TUlvDefaultData& data)
{
    try {
        createWindow(login, data);
    } catch (const std::exception& error) {
        StopProgressApp(true);
        showFailure("Ett okänt fel har uppstått i programmet!", error);
        // The module goes first, because it refers to the link's context.
        module_.reset();
        link_.reset();
        return false;
    }
    // Only the flag is set, so numbers that RecieveMessage has already stored are kept. Without a
    // number, the next view starts a search.
    pending_.PatientChangePending = true;
    return guarded(
        "Det gick inte att initiera Journalen!",
        [&] {
            module_->applyUser();
            if (QFileInfo(data.GlobalXMLInputFile).isFile())
                UpdatePatientFromXML(link_->context(), data.GlobalXMLInputFile);
        },
        ShowMessageText);
}

void LifeCycle::createWindow(TUlvLoginWindow& login, const TUlvDefaultData& data)
{
    // With a window already there, a second CreateMainForm only takes over the new values.
    if (module_) {
        takeOver(data);
        return;
    }
    link_ = std::make_unique<HostLink>(login);
    link_->SetDefaultData(data);
    if (!link_->prepareDatabase())
        throw Error(TranslateText("Det gick inte att initiera Bildhantering/Databasen"));

    module_ = std::make_unique<Module>(link_->context());
    // The link outlives the module, so the source can be asked while the module is being
    // destroyed; module_ is null by then and the answer is 0.
    link_->setActivePatientSource([this] { return module_ ? module_->archive().patientNr() : 0; });
    // takeOver needs this feature and would throw without it. Added first, it is also the last
    // feature to end.
    module_->add<UserSession>(*module_, login);
    module_->add<ConnectionKeeper>(*module_);
    wireFeatures(*module_);
    // Shows the empty archive and its caption.
    module_->archive().closePatient();
    if (settings::startMaximized.isOn())
        module_->window().setWindowState(Qt::WindowMaximized);
}

/// False while nobody is logged in.
bool LifeCycle::takeOver(const TUlvDefaultData& data)
{
    // Both values are read before SetDefaultData replaces the context's user.
    const bool wasLoggedIn = module_->isLoggedIn();
    const auto previousUser = identityOf(link_->context().user);
    link_->SetDefaultData(data);
    if (!module_->feature<UserSession>().resume())
        return false;

    if (!wasLoggedIn || identityOf(data.CurrentUser) != previousUser) {
        // The open patient may be one whom this user or clinic must not see: she is opened anew.
        if (!pending_.PatientChangePending)
            pending_ = {.PatientChangePending = true,
                        .PendingPatientNr = module_->archive().patientNr(),
                        .askedByHost = false};
        // Closed only after its number has been stored, since a closed archive has none to give.
        // After a log-out the number is 0 already, which leads to searchForPatient and the
        // previous patient there.
        module_->archive().closePatient();
    }
    module_->applyUser();
    return true;
}

void LifeCycle::ViewMainForm(const TUlvDefaultData& data)
{
    guarded(unhandledError, [&] {
        if (!module_ || !takeOver(data))
            return;
        TOrvandMainForm& window = module_->window();
        // Inside a host these belong to the host.
        window.hideCommands({Place::LogOutButton, Place::CephalometryButton, Place::CloseButton,
                             Place::QuitItem, Place::LogOutItem});
        window.show();
        window.activateWindow();
        // The window is already visible here, as the search or a question may need the user;
        // SelectPatient leaves the window as it is.
        openPendingPatient(data, true);
    });
}

void LifeCycle::SelectPatient(const TUlvDefaultData& data)
{
    guarded(unhandledError, [&] {
        if (module_ && takeOver(data))
            openPendingPatient(data, false);
    });
}

void LifeCycle::openPendingPatient(const TUlvDefaultData& data, bool interactive)
{
    // Taken out at once, so a request is used at most once, and a message that arrives during a
    // search or dialog is kept for the next call.
    const Pending pending = std::exchange(pending_, {});
    if (!pending.PatientChangePending || !module_->mayShowPatients())
        return;

    // The host's own number goes before the recorded one. With patient 12 and picture 5 recorded,
    // host values of 12 and 0 open picture 5, while host values of 14 and 0 open patient 14
    // without a picture, because picture 5 belongs to 12.
    int patientNr = data.GlobalPatientnr != 0 ? data.GlobalPatientnr : pending.PendingPatientNr;
    int pictureNr = data.GlobalBildnr;
    if (pictureNr == 0 && patientNr == pending.PendingPatientNr)
        pictureNr = pending.PendingPictureNr;
    // A personal number outranks both patient numbers, and the picture number is dropped because
    // it may belong to another patient. A result of 0 leads to the search.
    if (!data.GlobalPersonnr.isEmpty()) {
        patientNr = module_->archive().OpenPatient(data.GlobalPersonnr);
        pictureNr = 0;
    }

    if (patientNr != 0)
        openPatient(patientNr, pictureNr, interactive);
    else
        searchForPatient(pending.askedByHost);
}

void LifeCycle::openPatient(int patientNr, int pictureNr, bool interactive)
{
    Archive& archive = module_->archive();
    if (!archive.CanLeavePatient() || !archive.updateActivePatient(patientNr, interactive)) {
        // The host believes that the patient has changed.
        if (const auto& stays = archive.patient())
            link_->context().host.NotifyHostPatient(stays->patientNr, stays->caption());
        return;
    }
    if (pictureNr == 0)
        return;
    // Runs once control is back in the event loop. The archive is the timer's context object, so
    // nothing runs after its end, and the number is compared again because another patient may
    // have been opened meanwhile.
    QTimer::singleShot(0, &archive, [&archive, patientNr, pictureNr] {
        if (archive.patientNr() == patientNr)
            archive.ShowPictureInEditor(patientNr, pictureNr, false);
    });
}

void LifeCycle::searchForPatient(bool hostWaits)
{
    Archive& archive = module_->archive();
    UserSession& session = module_->feature<UserSession>();
    // Put back on leaving, also by an exception, so that logging out does not stay barred.
    const QScopedValueRollback waiting(session.hostWaitsForPatient, hostWaits);
    archive.choosePatient();
    // Taken even when a patient has been chosen, so that an old number cannot turn up in a later
    // search. If patient 12 was open at the log-out and the search ends with none open, 12 is
    // opened again.
    const int previous = session.takePreviousPatient();
    if (previous > 0 && archive.patientNr() == 0 && module_->mayShowPatients())
        archive.updateActivePatient(previous, false);
}

void LifeCycle::ShowSystemRegister(TUlvLoginWindow& login, const TUlvDefaultData& data)
{
    guarded(unhandledError, [&] {
        if (module_) {
            runSystemRegister(*module_);
            return;
        }
        // Without a module, a link of its own serves the register and ends with this call.
        HostLink link(login);
        link.SetDefaultData(data);
        if (link.prepareDatabase())
            runSystemRegister(link.context());
    });
}

// True lets the host close. Detached windows and waiting files are asked about first, and either
// can refuse even when the user is read-only.
bool LifeCycle::CloseNow()
{
    if (!closeDetachedWindows() || (module_ && !module_->feature<Intake>().mayAbandonWaitingFiles()))
        return false;
    if (!module_ || !module_->AnyChangesMade() || link_->context().isReadOnly())
        return true;
    try {
        const Answer answer = AskYesNoCancel("Spara ändringar i Bildhanteringen?");
        // Yes returns the result of saving, No returns true, and Cancel returns false and so keeps
        // the program open.
        return answer == Answer::Yes ? module_->archive().arkivSave(false) : answer == Answer::No;
    } catch (const std::exception&) {
        ShowError(TranslateText("Oåterkalleligt fel i programmet. Bildhanteringen stängs."));
        // True in spite of the failure, since a save that fails each time would otherwise prevent
        // closing for good.
        return true;
    }
}

void LifeCycle::CleanUp()
{
    if (module_) {
        try {
            deleteDetachedWindows();
            // Sent while the features and connections still exist, as the receivers may need both.
            Q_EMIT module_->closing();
            deleteCaptureLeftovers();
            // A search for scanners cannot be interrupted; nobody should watch a dead window meanwhile.
            module_->window().hide();
        } catch (const std::exception& error) {
            // Logged and not passed on, so that the resets below still take place.
            logFailure("CleanUp", 1, errorText(error));
        }
    }
    module_.reset();
    link_.reset();
    pending_ = {};
}

void LifeCycle::RecieveMessage(const TUlvMsg& message)
{
    guarded(unhandledError, [&] {
        switch (message.msgtyp) {
        case TUlvmessageTyp::mtSetPatientnr:
            // The fourth member keeps its default, so the request counts as the host's. A later
            // message replaces an earlier one.
            pending_ = {true, message.iparam1, 0};
            break;
        case TUlvmessageTyp::mtSetBildnr:
            pending_ = {true, message.iparam1, message.iparam2};
            break;
        case TUlvmessageTyp::mtInformationUpdated:
            // Needs only the link, so it also works before the module exists.
            if (link_ && message.sparam1 == "RereadLanguageFile")
                link_->rereadLanguageFile();
            break;
        case TUlvmessageTyp::mtSetRegistrering:
            if (module_ && module_->mayShowPatients())
                module_->archive().selectRegistration(message.iparam1);
            break;
        default:
            break;
        }
    });
}

} // namespace orvand
