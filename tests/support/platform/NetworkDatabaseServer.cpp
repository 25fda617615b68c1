#include "support/platform/NetworkDatabaseServer.h"

#include "platform/database/Connection.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QFileInfo>

#include <unistd.h>

namespace orvand {
namespace {

constexpr auto kUser = "orvand";
constexpr auto kGuidesServer = "db.kliniken.lan";
constexpr auto kGuidesFirstWorkstation = "192.168.10.21/32";

/// The guide's example, indented lines between blank ones, that holds `mark`.
QStringList guidesExample(const QString& mark)
{
    QStringList example;
    for (const QString& line : QString::fromUtf8(readFile(ORVAND_OPERATIONS_GUIDE)).split('\n')) {
        if (line.startsWith("    ") && !line.trimmed().isEmpty()) {
            example << line.trimmed();
            continue;
        }
        if (example.join('\n').contains(mark))
            return example;
        example.clear();
    }
    throw std::runtime_error("the operations guide has no example with " + mark.toStdString());
}

/// The guide's command, for a server named "localhost".
QString guidesCommand(const QString& mark)
{
    return guidesExample(mark).join('\n').replace("\\\n", " ").replace(kGuidesServer, "localhost");
}

} // namespace

TestCertificates::TestCertificates() : folder_(scratchFolder())
{
    for (const char* made : {"-keyout ca.key", "-CA ca.crt"})
        // The guide's lines find openssl on the search path: only where the table says that it lies.
        runTool("sh", {"-c", "cd \"$0\" && PATH=\"$1\" && " + guidesCommand(made), folder_,
                       QFileInfo(outsideProgram("openssl")).path()});
    runTool("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                        "-keyout", selfSigned().key, "-out", selfSigned().certificate});
}

// Not in the test's temporary folder, which the server's account may not enter.
NetworkDatabaseServer::NetworkDatabaseServer(std::optional<TestCertificates::KeyPair> tls, Admits admits)
    : folder_("/tmp/orvand-server-XXXXXX"), port_(freePort())
{
    const QString data = folder_.path() + "/data";
    replaceFile(folder_.path() + "/password", password, 0600);
    if (tls) {
        QFile::copy(tls->certificate, folder_.path() + "/server.crt");
        QFile::copy(tls->key, folder_.path() + "/server.key");
        QFile::setPermissions(folder_.path() + "/server.key", QFile::ReadOwner);
    }
    // PostgreSQL refuses to run as root, and wants its files to be its own.
    const auto giveToServer = [&] {
        if (geteuid() == 0)
            runTool("chown", {"-R", "postgres:", folder_.path()});
    };
    giveToServer();
    run({"initdb", "-D", data, "-U", kUser, "--pwfile", folder_.path() + "/password", "--auth-local=trust",
         "--auth-host=password", "-E", "UTF8", "--locale=C.UTF-8"});
    if (admits == Admits::GuidesWorkstations) {
        // The test's own way in comes first, to make the database.
        const QString admitted = "local all orvand trust\n" + guidesExample("# TYPE").join('\n') + '\n';
        replaceFile(data + "/pg_hba.conf",
                    admitted.toUtf8().replace(kGuidesFirstWorkstation, "127.0.0.1/32"));
        giveToServer();
    } else if (admits == Admits::Anyone) {
        replaceFile(data + "/pg_hba.conf", "local all orvand trust\nhost all all 127.0.0.1/32 trust\n");
        giveToServer();
    } else if (admits == Admits::ClientCertificates) {
        replaceFile(data + "/pg_hba.conf", "local all orvand trust\nhostssl all all 127.0.0.1/32 cert\n");
        giveToServer();
    }
    QString options = QString("-c listen_addresses=127.0.0.1 -p %1 -k %2").arg(port_).arg(folder_.path());
    if (tls)
        options += QString(" -c ssl=on -c ssl_cert_file=%1/server.crt -c ssl_key_file=%1/server.key")
                       .arg(folder_.path());
    // Clients' certificates need a store to be checked against; which one matters not, as none is shown.
    if (tls && admits == Admits::ClientCertificates)
        options += QString(" -c ssl_ca_file=%1/server.crt").arg(folder_.path());
    try {
        run({"pg_ctl", "start", "-w", "-D", data, "-l", folder_.path() + "/log", "-o", options});
    } catch (const Error& error) {
        throw Error(error.message() + QString::fromUtf8(readFile(folder_.path() + "/log")));
    }
    Connection owner({.host = folder_.path(), .port = port_, .database = "postgres", .user = kUser});
    owner.open();
    owner.execute(QString("CREATE DATABASE ") + kUser);
}

NetworkDatabaseServer::~NetworkDatabaseServer()
{
    try {
        run({"pg_ctl", "stop", "-m", "immediate", "-w", "-D", folder_.path() + "/data"});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

ConnectionSettings NetworkDatabaseServer::settings() const
{
    return {.host = "localhost", .port = port_, .database = kUser, .user = kUser, .password = password};
}

void NetworkDatabaseServer::run(const QStringList& command) const
{
    if (geteuid() == 0)
        // runuser looks the program up on PATH, where the server's tools are not on a plain machine.
        runTool("runuser",
                QStringList{"-u", "postgres", "--", outsideProgram(command.first())} + command.mid(1));
    else
        runTool(command.first(), command.mid(1));
}

} // namespace orvand
