#include "support/platform/NetworkDatabaseServer.h"

#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace orvand {
namespace {

constexpr auto kUser = "orvand";

QString toolFolder()
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::ranges::sort(versions, {}, [](const QString& version) { return version.toInt(); });
    return "/usr/lib/postgresql/" + versions.value(versions.size() - 1) + "/bin/";
}

void makeKeyPair(const QString& certificate, const QString& key, const QStringList& signing)
{
    runTool("openssl", QStringList{"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                   "-keyout", key, "-out", certificate, "-days", "2"} +
                           signing);
}

} // namespace

TestCertificates::TestCertificates() : folder_(scratchFolder())
{
    makeKeyPair(caFile(), folder_ + "/ca.key",
                {"-x509", "-subj", "/CN=Kliniken test-CA", "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

TestCertificates::KeyPair TestCertificates::signedForLocalhost() const
{
    const KeyPair pair{folder_ + "/signed.crt", folder_ + "/signed.key"};
    makeKeyPair(pair.certificate, pair.key,
                {"-x509", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-CA",
                 caFile(), "-CAkey", folder_ + "/ca.key"});
    return pair;
}

TestCertificates::KeyPair TestCertificates::selfSigned() const
{
    const KeyPair pair{folder_ + "/stranger.crt", folder_ + "/stranger.key"};
    makeKeyPair(pair.certificate, pair.key,
                {"-x509", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost"});
    return pair;
}

// Not in the test's temporary folder, which the server's account may not enter.
NetworkDatabaseServer::NetworkDatabaseServer(std::optional<TestCertificates::KeyPair> tls)
    : folder_("/tmp/orvand-server-XXXXXX"), port_(freePort())
{
    const QString data = folder_.path() + "/data";
    replaceFile(folder_.path() + "/password", password, 0600);
    if (tls) {
        QFile::copy(tls->certificate, folder_.path() + "/server.crt");
        QFile::copy(tls->key, folder_.path() + "/server.key");
        QFile::setPermissions(folder_.path() + "/server.key", QFile::ReadOwner);
    }
    // PostgreSQL refuses to run as root, and wants its key to be its own.
    if (geteuid() == 0)
        runTool("chown", {"-R", "postgres:", folder_.path()});
    run({toolFolder() + "initdb", "-D", data, "-U", kUser, "--pwfile", folder_.path() + "/password",
         "--auth-local=trust", "--auth-host=password", "-E", "UTF8", "--locale=C.UTF-8"});
    QString options = QString("-c listen_addresses=127.0.0.1 -p %1 -k %2").arg(port_).arg(folder_.path());
    if (tls)
        options += QString(" -c ssl=on -c ssl_cert_file=%1/server.crt -c ssl_key_file=%1/server.key")
                       .arg(folder_.path());
    run({toolFolder() + "pg_ctl", "start", "-w", "-D", data, "-l", folder_.path() + "/log", "-o", options});
}

NetworkDatabaseServer::~NetworkDatabaseServer()
{
    try {
        run({toolFolder() + "pg_ctl", "stop", "-m", "immediate", "-w", "-D", folder_.path() + "/data"});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

ConnectionSettings NetworkDatabaseServer::settings() const
{
    return {.host = "localhost", .port = port_, .database = "postgres", .user = kUser, .password = password};
}

void NetworkDatabaseServer::run(const QStringList& command) const
{
    if (geteuid() == 0)
        runTool("runuser", QStringList{"-u", "postgres", "--"} + command);
    else
        runTool(command.first(), command.mid(1));
}

} // namespace orvand
