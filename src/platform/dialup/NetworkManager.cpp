#include "platform/dialup/NetworkManager.h"

#include "platform/Error.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace orvand {

namespace {

const QString service = "org.freedesktop.NetworkManager";
const QString rootPath = "/org/freedesktop/NetworkManager";
const QString profileInterface = service + ".Settings.Connection";
const QString propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr int timeoutMs = 10'000;

QString qualified(const QString& interface)
{
    return interface.isEmpty() ? service : service + '.' + interface;
}

QVariant objectPath(const QString& path)
{
    return QVariant::fromValue(QDBusObjectPath(path));
}

QStringList pathsIn(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return {value.value<QDBusObjectPath>().path()};
    QStringList paths;
    for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(value))
        paths << path.path();
    return paths;
}

} // namespace

NetworkManager::NetworkManager(QDBusConnection bus) : bus_(std::move(bus))
{
    qDBusRegisterMetaType<Profile>();
}

QDBusConnection NetworkManager::systemBus()
{
    // Qt keeps the first system bus that the process reached, even after the environment has come to
    // name another one, such as the private bus that each test of dialling starts.
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return address.isEmpty() ? QDBusConnection::systemBus()
                             : QDBusConnection::connectToBus(address, "system bus at " + address);
}

QStringList NetworkManager::profilePaths() const
{
    return pathsIn(call(rootPath + "/Settings", qualified("Settings"), "ListConnections"));
}

NetworkManager::Profile NetworkManager::profile(const QString& path) const
{
    return qdbus_cast<Profile>(call(path, profileInterface, "GetSettings"));
}

QVariantMap NetworkManager::secrets(const QString& path, const QString& group) const
{
    return qdbus_cast<Profile>(call(path, profileInterface, "GetSecrets", {group})).value(group);
}

void NetworkManager::update(const QString& path, const Profile& profile) const
{
    call(path, profileInterface, "Update", {QVariant::fromValue(profile)});
}

void NetworkManager::remove(const QString& path) const
{
    call(path, profileInterface, "Delete");
}

QString NetworkManager::activate(const QString& profilePath) const
{
    return pathsIn(call(rootPath, service, "ActivateConnection",
                        {objectPath(profilePath), objectPath("/"), objectPath("/")}))
        .value(0);
}

void NetworkManager::deactivate(const QString& activePath) const
{
    call(rootPath, service, "DeactivateConnection", {objectPath(activePath)});
}

QStringList NetworkManager::activePaths() const
{
    return paths(rootPath, {}, "ActiveConnections");
}

QVariant NetworkManager::property(const QString& path, const QString& interface, const QString& name) const
{
    return call(path, propertiesInterface, "Get", {qualified(interface), name})
        .value<QDBusVariant>()
        .variant();
}

void NetworkManager::setProperty(const QString& path, const QString& interface, const QString& name,
                                 const QVariant& value) const
{
    call(path, propertiesInterface, "Set",
         {qualified(interface), name, QVariant::fromValue(QDBusVariant(value))});
}

QStringList NetworkManager::paths(const QString& path, const QString& interface, const QString& name) const
{
    return pathsIn(property(path, interface, name));
}

QVariant NetworkManager::call(const QString& path, const QString& interface, const QString& method,
                              const QVariantList& arguments) const
{
    QDBusMessage request = QDBusMessage::createMethodCall(service, path, interface, method);
    request.setArguments(arguments);
    const QDBusMessage reply = bus_.call(request, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Error("NetworkManager: " + reply.errorMessage());
    return reply.arguments().value(0);
}

} // namespace orvand
