#include "shell/module/UserSession.h"

#include "archive/Archive.h"
#include "core/audit/AuditLog.h"
#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/db/Reconnection.h"
#include "core/progress/Progress.h"
#include "platform/database/Connection.h"
#include "shell/module/DetachedWindows.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace orvand {

UserSession::UserSession(Module& module, TUlvLoginWindow& login) : module_(module), login_(login)
{
    addCommands();
    connect(&module.archive(), &Archive::logOutRequested, this, &UserSession::logOut);
    connect(&module.archive(), &Archive::quitRequested, this, [this] {
        previousPatient_ = 0;
        module_.window().close();
    });
    module.archive().hooks().mayChangePatient = closeDetachedWindows;
    connect(&module.archive(), &Archive::patientChanged, this, [this, shown = 0]() mutable {
        const int patientNr = module_.archive().patientNr();
        if (std::exchange(shown, patientNr) != patientNr)
            closeDetachedWindows();
    });
    qApp->installEventFilter(this);
    // Every writer of the module and the host passes through these two; the log-in's own writes
    // come before there is a user to ask about.
    for (Connection* each : {&module.context().hostConnection, &module.context().ownConnection})
        each->beforeWriting = [this](bool inTransaction) {
            if (module_.isLoggedIn())
                confirmCurrentUser(module_.context(), inTransaction);
        };
    // The refusal has said why; logging out is all that is left, and it keeps the red pictures and
    // asks about them as any log-out does.
    connect(&module.context().userNotices, &UserNotices::removed, this, &UserSession::leadToLogOut,
            Qt::QueuedConnection);
}

UserSession::~UserSession()
{
    // The host's connection outlives the module.
    module_.context().hostConnection.beforeWriting = nullptr;
    module_.context().ownConnection.beforeWriting = nullptr;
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

void UserSession::logOut()
{
    Archive& archive = module_.archive();
    if (!module_.isLoggedIn() || !closeDetachedWindows() || !archive.CanLeavePatient())
        return;
    previousPatient_ = archive.patientNr();
    login_.prepareForLogin();
    // A removed user is no longer anybody whom the audit log could name.
    if (!module_.context().userRemoved)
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
    // The row's key, before anybody can rename the user elsewhere; and the rights as they are now,
    // also where the host hands over its log-in's copy again.
    readCurrentUser(context);
    return true;
}

void UserSession::leadToLogOut()
{
    // Not from within a dialog, the refusal's own among them: the log-out closes the windows that it
    // can, and a modal one is the user's to close first.
    logOutWaits_ = module_.isLoggedIn() && QApplication::activeModalWidget();
    if (module_.isLoggedIn() && !logOutWaits_)
        logOut();
}

bool UserSession::eventFilter(QObject* watched, QEvent* event)
{
    // Any window let go of by a dialog may be the last; the log-out asks again whether one is left.
    if (event->type() == QEvent::WindowUnblocked && logOutWaits_)
        QMetaObject::invokeMethod(this, &UserSession::leadToLogOut, Qt::QueuedConnection);
    // No progress display may cover a dialog.
    if (event->type() == QEvent::Show) {
        if (const auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
            StopProgressApp();
    }
    // Nor may a window that stays on top: the program would seem to hang.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->windowHandle() && widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
            widget->windowType() != Qt::ToolTip)
            widget->windowHandle()->setFlag(Qt::WindowStaysOnTopHint,
                                            event->type() == QEvent::WindowUnblocked);
    }
    return false;
}

} // namespace orvand
