#include "host/app/SiteLocation.h"

#include "host/app/DemoFolder.h"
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

} // namespace

SiteLocation::SiteLocation(const HostOptions& options) : demo_(options.demo), folder_(options.dataFolder)
{
    if (demo_ && folder_.isEmpty())
        throw Error("En demonstration behöver en egen mapp.");
    makeFolder(folder_, 0700);
    // The folder holds the server's password and its key, and a private site's database and copies with
    // patients' names. Only a shared site's folder elsewhere may be one that a clinic has set up for its
    // group, which it makes setgid. A demonstration's folder is new and the user's alone already; run as
    // root, it lets the database server's account through to its socket, which narrowing would undo.
    if (!demo_)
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
        cluster_ = std::make_unique<PrivateCluster>(
            folder_ + "/database", demo_ ? DemoFolder::socketParent(folder_) : "/tmp", demo_);
    return cluster_->settings();
}

QString SiteLocation::settingsBranch() const
{
    if (demo_)
        return "OrvandDemo";
    const auto server = sharedServer();
    if (!server && folder_ == standardDataFolder())
        return "OrvandG4";
    const QString site = server ? server->host + '/' + server->database : folder_;
    return "OrvandG4-" + QCryptographicHash::hash(site.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
}

} // namespace orvand
