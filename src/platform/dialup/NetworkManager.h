#pragma once
// The few calls to NetworkManager on the system bus that dialling needs. Objects are named by their
// bus paths. Every call throws when the service is absent or refuses.

#include <QDBusConnection>
#include <QMap>
#include <QVariantMap>

namespace orvand {

class NetworkManager {
public:
    /// A stored connection's settings: group name to keys and values.
    using Profile = QMap<QString, QVariantMap>;

    explicit NetworkManager(QDBusConnection bus);

    /// The system bus that the environment names now.
    static QDBusConnection systemBus();

    QStringList profilePaths() const;
    Profile profile(const QString& path) const;
    QVariantMap secrets(const QString& path, const QString& group) const;
    void update(const QString& path, const Profile& profile) const;
    void remove(const QString& path) const;

    /// Starts connecting, and returns the active connection's path.
    QString activate(const QString& profilePath) const;
    void deactivate(const QString& activePath) const;
    QStringList activePaths() const;

    /// `interface` is relative to the service's name, such as "Connection.Active".
    QVariant property(const QString& path, const QString& interface, const QString& name) const;
    void setProperty(const QString& path, const QString& interface, const QString& name,
                     const QVariant& value) const;
    /// A property that holds one object path or a list of them.
    QStringList paths(const QString& path, const QString& interface, const QString& name) const;

private:
    QVariant call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) const;

    QDBusConnection bus_;
};

} // namespace orvand
