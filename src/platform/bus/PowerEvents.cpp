/*
 * Holds a delay lock from logind while the computer is awake and gives it up once the directly
 * connected slots of suspending() have returned. Each PrepareForSleep signal runs one half of the
 * cycle: true releases the lock, false asks for a new one. Without a system bus the constructor
 * stops before either is set up.
 */
#include "platform/bus/PowerEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QUuid>

#include <optional>

namespace orvand {

namespace {

const QString service = QStringLiteral("org.freedesktop.login1");
const QString path = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

struct PowerEvents::Link {
    const QString name = QUuid::createUuid().toString();
    QDBusConnection connection = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/run/dbus/system_bus_socket"), name);
    /// logind delays sleep for as long as the descriptor in this call's reply stays open.
    std::optional<QDBusPendingCall> delayLock;
};

PowerEvents::PowerEvents(QObject* parent) : QObject(parent), link_(std::make_unique<Link>())
{
    if (!link_->connection.isConnected())
        return;
    link_->connection.connect(service, path, manager, "PrepareForSleep", this, SLOT(prepareForSleep(bool)));
    delayNextSleep();
}

PowerEvents::~PowerEvents()
{
    link_->delayLock.reset();
    QDBusConnection::disconnectFromBus(link_->name);
}

void PowerEvents::prepareForSleep(bool sleeping)
{
    if (sleeping) {
        Q_EMIT suspending();
        // Dropping the call closes the descriptor in its reply, and the sleep may go on. Done
        // before the signal, it would leave the slots without their delay.
        link_->delayLock.reset();
    } else {
        // Asked for before resumed(), whose slots may take long, so that the next sleep is covered
        // early.
        delayNextSleep();
        Q_EMIT resumed();
    }
}

void PowerEvents::delayNextSleep()
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, manager, "Inhibit");
    call << "sleep"
         << "Orvand"
         << "Closing database connections"
         << "delay";
    link_->delayLock = link_->connection.asyncCall(call);
}

} // namespace orvand
