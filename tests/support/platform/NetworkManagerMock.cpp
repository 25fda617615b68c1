/*
 * Starts dbusmock's `networkmanager` template on a private bus and drives it through D-Bus calls.
 * `bus_` is declared before `mock_`, so the bus addresses are in the environment when the mock
 * starts, and the bus outlives the mock. addProfile() goes through the settings interface,
 * control() through the mock's own, and both end in call(), which turns a D-Bus error into an
 * `Error`.
 */
#include "support/platform/NetworkManagerMock.h"

#include "platform/Error.h"
#include "platform/dialup/NetworkManager.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QUuid>

namespace orvand {

namespace {

const QString service = "org.freedesktop.NetworkManager";

QVariant call(const QString& path, const QString& interface, const QString& method,
              const QVariantList& arguments)
{
    QDBusMessage request = QDBusMessage::createMethodCall(service, path, interface, method);
    request.setArguments(arguments);
    const QDBusMessage reply = NetworkManager::systemBus().call(request);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error(reply.errorMessage());
    // A reply without arguments gives an invalid QVariant.
    return reply.arguments().value(0);
}

} // namespace

NetworkManagerMock::NetworkManagerMock()
{
    // QtDBus can marshal the nested map that addProfile() sends only once its type is registered.
    qDBusRegisterMetaType<NetworkManager::Profile>();
    mock_.setStandardOutputFile(QProcess::nullDevice());
    mock_.start(outsideProgram("python3"), {"-m", "dbusmock", "--template", "networkmanager"});
    // A started process has not yet taken its name on the bus, and the calls below need that name.
    if (!eventually(
            [] { return NetworkManager::systemBus().interface()->isServiceRegistered(service).value(); }))
        throw Error("dbusmock did not start: " + mock_.readAllStandardError());
    control("/org/freedesktop", "AddEthernetDevice", {"modem", "ppp0", 100});
}

NetworkManagerMock::~NetworkManagerMock()
{
    mock_.kill();
    mock_.waitForFinished();
}

void NetworkManagerMock::addProfile(const QString& name, const QString& type)
{
    const NetworkManager::Profile profile{
        {"connection",
         {{"id", name}, {"type", type}, {"uuid", QUuid::createUuid().toString()}, {"autoconnect", false}}}};
    call("/org/freedesktop/NetworkManager/Settings", service + ".Settings", "AddConnection",
         {QVariant::fromValue(profile)});
}

QVariant NetworkManagerMock::control(const QString& path, const QString& method,
                                     const QVariantList& arguments)
{
    return call(path, "org.freedesktop.DBus.Mock", method, arguments);
}

} // namespace orvand
