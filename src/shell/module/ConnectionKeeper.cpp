#include "shell/module/ConnectionKeeper.h"

#include "archive/Archive.h"
#include "archive/commands/UnsavedVideos.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/log/EventLog.h"
#include "platform/Error.h"
#include "platform/bus/PowerEvents.h"
#include "shell/module/Module.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>

namespace orvand {

namespace {

/// Modal, so that neither the user nor another program asks for anything that needs the database.
class WaitNotice : public QDialog {
public:
    WaitNotice() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName("waitForNetwork");
        setWindowTitle("Status");
        setModal(true);
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Ansluter till databasen, vänta..."));
        layout->addWidget(bar);
        InitializeForm(this);
    }

    void reject() override {}
};

} // namespace

ConnectionKeeper::ConnectionKeeper(Module& module)
    : module_(module), reloads_([this] { return !sleeping_ && isInterfaceIdle(); })
{
    keep("Login.Database1", module.context().hostConnection);
    keep("OrvandMainForm.lopnrDatabase", module.context().ownConnection);
    module.context().keptConnections = this;
    // A rollback under an open dialog would also hide from it that its unsaved work is gone.
    reconnection_.frestoredatabaseconnectioncallbackfunktion = [this] {
        reloads_.add([this] {
            if (mayReloadArchive())
                module_.archive().undo();
        });
    };
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &ConnectionKeeper::wakeUp);

    auto* power = new PowerEvents(this);
    connect(power, &PowerEvents::suspending, this, &ConnectionKeeper::fallAsleep);
    connect(power, &PowerEvents::resumed, this, &ConnectionKeeper::awaitNetwork);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reconnectIfDropped();
    });
}

ConnectionKeeper::~ConnectionKeeper()
{
    // The host's connection outlives the module.
    module_.context().keptConnections = nullptr;
    release(module_.context().hostConnection);
    release(module_.context().ownConnection);
}

void ConnectionKeeper::keep(const QString& name, Connection& connection)
{
    reconnection_.watch(name, connection);
    // A server that restarted is met by the next statement, which should not be the last.
    connection.whenLost = [this](Connection&) { reconnectLost(); };
}

void ConnectionKeeper::release(Connection& connection)
{
    reconnection_.unwatch(connection);
    connection.whenLost = nullptr;
}

void ConnectionKeeper::fallAsleep()
{
    sleeping_ = true;
    delay_.stop();
    reconnection_.suspend();
}

void ConnectionKeeper::awaitNetwork()
{
    if (!waitNotice_)
        waitNotice_ = std::make_unique<WaitNotice>();
    waitNotice_->show();
    delay_.start(wakeDelay);
}

void ConnectionKeeper::wakeUp()
{
    waitNotice_->hide();
    sleeping_ = false;
    const QScopedValueRollback busy(reconnecting_, true);
    reconnection_.reconnect();
}

void ConnectionKeeper::reconnectLost()
{
    // The questions and the message let other statements run, which must not ask again meanwhile.
    if (sleeping_ || reconnecting_)
        return;
    const QScopedValueRollback busy(reconnecting_, true);
    reconnection_.reconnectLost();
}

void ConnectionKeeper::reconnectIfDropped()
{
    if (!module_.isLoggedIn() || sleeping_ || reconnecting_)
        return;
    const QScopedValueRollback busy(reconnecting_, true);
    ModuleContext& context = module_.context();
    try {
        const bool dropped = !context.hostConnection.isOpen();
        context.hostConnection.open();
        if (dropped) {
            reloads_.add([this] {
                Archive& archive = module_.archive();
                if (!mayReloadArchive() || archive.patientNr() <= 0)
                    return;
                // New pictures and recordings may exist nowhere else; they stay, as at "Ångra".
                if (archive.redexists() || hasUnsavedVideos(archive.grid()))
                    archive.undo(true);
                else
                    archive.updateActivePatient(archive.patientNr(), false);
            });
        }
        // Whatever broke the one has probably broken the other, which has not been used since.
        if (dropped && !context.ownConnection.isAlive())
            context.ownConnection.close();
        context.ownConnection.open();
    } catch (const std::exception& error) {
        // A message box would activate the application again, and so come back without end.
        logFailure("ApplicationActivate", 1, errorText(error));
    }
}

/// A reload drops whatever has been done since the connection came back.
bool ConnectionKeeper::mayReloadArchive() const
{
    return module_.mayShowPatients() && !module_.context().hostConnection.inTransaction();
}

} // namespace orvand
