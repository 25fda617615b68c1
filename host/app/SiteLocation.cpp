#include "host/app/SiteLocation.h"

#include "host/app/HostOptions.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"
#include "platform/ini/IniFile.h"
#include "platform/secrets/Secrets.h"

#include <QCryptographicHash>
#include <QDir>

namespace orvand {

namespace {

const QString section = QStringLiteral("Server");
constexpr auto encoding = IniFile::Encoding::Utf8;

/// Where the user's and the machine's settings, keys and caches are found, also by the module and the
/// programs that it starts.
constexpr const char* kDesktopFolders[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                           "XDG_CACHE_HOME", "XDG_STATE_HOME"};

/// A throw-away site writes nothing outside its folder: neither the machine's settings, which root could
/// write, nor the user's, which another demo at the same time would read and change.
void keepDesktopFoldersIn(const QString& folder)
{
    for (const char* name : kDesktopFolders) {
        const QString inside = folder + '/' + QString(name).toLower();
        makeFolder(inside);
        qputenv(name, QFile::encodeName(inside));
    }
}

} // namespace

SiteLocation::SiteLocation(const HostOptions& options) : folder_(options.dataFolder)
{
    if (options.demo) {
        demoFolder_.emplace(QDir::tempPath() + "/orvand-demo-XXXXXX");
        if (!demoFolder_->isValid())
            throw Error(systemErrorText(demoFolder_->errorString()));
        folder_ = demoFolder_->path();
        keepDesktopFoldersIn(folder_);
    }
    makeFolder(folder_, 0700);
    // The folder holds the server's password and its key, and a private site's database and copies with
    // patients' names. Only a shared site's folder elsewhere may be one that a clinic has set up for its
    // group, which it makes setgid.
    narrowOwnFolder(folder_, !sharedServer() || folder_ == standardDataFolder());
}

std::optional<ConnectionSettings> SiteLocation::sharedServer() const
{
    const IniFile file = IniFile::load(serverFile(), encoding);
    if (file.value(section, "Host").isEmpty())
        return {};
    return ConnectionSettings{.host = file.value(section, "Host"),
                              .port = file.intValue(section, "Port", 5432),
                              .database = file.value(section, "Database"),
                              .user = file.value(section, "User"),
                              .password =
                                  unprotectSecret(file.value(section, "Password")).value_or(QString()),
                              .caFile = file.value(section, "CAFile"),
                              .allowPlain = file.intValue(section, "AllowPlain", 0) == 1};
}

void SiteLocation::setSharedServer(const std::optional<ConnectionSettings>& server)
{
    IniFile file(encoding);
    if (server) {
        file.setValue(section, "Host", server->host);
        file.setValue(section, "Port", server->port);
        file.setValue(section, "Database", server->database);
        file.setValue(section, "User", server->user);
        file.setValue(section, "Password", protectSecret(server->password));
        file.setValue(section, "CAFile", server->caFile);
        file.setValue(section, "AllowPlain", server->allowPlain ? 1 : 0);
    }
    replaceOwnFile(serverFile(), file.toBytes());
}

ConnectionSettings SiteLocation::reachDatabase()
{
    if (const auto server = sharedServer()) {
        cluster_.reset();
        return *server;
    }
    if (!cluster_)
        cluster_ = std::make_unique<PrivateCluster>(folder_ + "/database");
    return cluster_->settings();
}

QString SiteLocation::settingsBranch() const
{
    if (demoFolder_)
        return "OrvandDemo";
    const auto server = sharedServer();
    if (!server && folder_ == standardDataFolder())
        return "OrvandG4";
    const QString site = server ? server->host + '/' + server->database : folder_;
    return "OrvandG4-" + QCryptographicHash::hash(site.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
}

} // namespace orvand
