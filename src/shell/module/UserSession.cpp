#include "shell/module/UserSession.h"

#include "archive/Archive.h"
#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "platform/Error.h"
#include "platform/bus/PowerEvents.h"
#include "platform/database/Connection.h"
#include "shell/module/DetachedWindows.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"

#include <QApplication>
#include <QDialog>
#include <QScopedValueRollback>

namespace orvand {

UserSession::UserSession(Module& module, TUlvLoginWindow& login) : module_(module), login_(login)
{
    addCommands();
    watchPower();
    connect(&module.archive(), &Archive::logOutRequested, this, &UserSession::logOut);
    connect(&module.archive(), &Archive::quitRequested, this, [this] {
        previousPatient_ = 0;
        module_.window().close();
    });
    connect(&module.archive(), &Archive::patientChanged, this, [this, shown = 0]() mutable {
        const int patientNr = module_.archive().patientNr();
        if (std::exchange(shown, patientNr) != patientNr)
            closeDetachedWindows();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reconnectIfDropped();
    });
    qApp->installEventFilter(this);
}

void UserSession::addCommands()
{
    TOrvandMainForm& window = module_.window();
    const auto leave = [this] { logOut(); };
    const auto close = [&window] { window.close(); };
    window.addCommand(Place::LogOutItem, "Loggaut1", "Logga ut", leave);
    window.addCommand(Place::LogOutButton, "logOutButton", "Logga ut", leave, "system-log-out");
    window.addCommand(Place::QuitItem, "Avsluta1", "&Avsluta", close);
    window.addCommand(Place::CloseButton, "closeButton", "&Stäng", close, "application-exit");
}

void UserSession::watchPower()
{
    reconnection_.watch("Login.Database1", module_.context().hostConnection);
    reconnection_.watch("OrvandMainForm.lopnrDatabase", module_.context().ownConnection);
    reconnection_.frestoredatabaseconnectioncallbackfunktion = [this] {
        sleeping_ = false;
        if (module_.mayShowPatients())
            module_.archive().undo();
    };
    auto* power = new PowerEvents(this);
    connect(power, &PowerEvents::suspending, this, [this] {
        sleeping_ = true;
        reconnection_.suspend();
    });
    connect(power, &PowerEvents::resumed, this, [this] { reconnection_.resume(); });
}

void UserSession::logOut()
{
    Archive& archive = module_.archive();
    if (!module_.isLoggedIn() || !closeDetachedWindows() || !archive.CanLeavePatient())
        return;
    previousPatient_ = archive.patientNr();
    login_.prepareForLogin();
    WriteLog("LOGOUT", "OK", 0);
    archive.closePatient();
    module_.setLoggedIn(false);
    module_.window().hide();
    for (Connection* connection : {&module_.context().ownConnection, &module_.context().hostConnection}) {
        RestartTransaction(*connection);
        connection->close();
    }
    login_.setEnabled(true);
    login_.show();
    login_.activateWindow();
}

bool UserSession::resume()
{
    ModuleContext& context = module_.context();
    if (!module_.isLoggedIn() && !context.hostConnection.isOpen())
        return false;
    context.hostConnection.open();
    context.ownConnection.open();
    module_.setLoggedIn(true);
    return true;
}

void UserSession::reconnectIfDropped()
{
    ModuleContext& context = module_.context();
    // The archive must not be rebuilt under a dialog that works on it.
    if (!module_.isLoggedIn() || sleeping_ || reconnecting_ || QApplication::activeModalWidget())
        return;
    const QScopedValueRollback busy(reconnecting_, true);
    try {
        const bool dropped = !context.hostConnection.isOpen();
        context.hostConnection.open();
        context.ownConnection.open();
        if (Archive& archive = module_.archive(); dropped && archive.patientNr() > 0)
            archive.updateActivePatient(archive.patientNr(), false);
    } catch (const std::exception& error) {
        // A message box would activate the application again, and so come back without end.
        logFailure("ApplicationActivate", 1, errorText(error));
    }
}

bool UserSession::eventFilter(QObject* watched, QEvent* event)
{
    // No progress display may cover a dialog.
    if (event->type() == QEvent::Show) {
        if (const auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
            StopProgressApp();
    }
    return false;
}

} // namespace orvand
