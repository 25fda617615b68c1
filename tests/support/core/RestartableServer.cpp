/*
 * Runs a private PostgreSQL server through initdb and pg_ctl, with its data, log and socket in one
 * temporary folder. That folder also becomes the host in ORVAND_TEST_PGHOST until the destructor
 * puts the former value back. Each command goes through run(), which waits for it and throws when
 * it fails.
 */
#include "support/core/RestartableServer.h"

#include "platform/Error.h"
#include "support/platform/OutsidePrograms.h"

#include <QDir>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace orvand {

RestartableServer::RestartableServer() : formerHost_(qgetenv("ORVAND_TEST_PGHOST"))
{
    // A socket's path is short, so not below the test's own temporary folder.
    QByteArray folder = "/tmp/orvand-own-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw Error("No folder for the server");
    folder_ = QString::fromLocal8Bit(folder);
    // PostgreSQL refuses to run as root, so root hands the folder to the account that run() then
    // switches to.
    if (geteuid() == 0) {
        const passwd* account = getpwnam("postgres");
        if (!account || chown(folder.constData(), account->pw_uid, account->pw_gid) != 0)
            throw Error("The folder cannot be given to the account postgres");
    }
    run("initdb",
        {"-D", folder_ + "/data", "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C.UTF-8", "-N"});
    startServer();
    qputenv("ORVAND_TEST_PGHOST", folder_.toLocal8Bit());
}

RestartableServer::~RestartableServer()
{
    qputenv("ORVAND_TEST_PGHOST", formerHost_);
    // A destructor must not throw, so a failed stop, as when the test has already stopped the
    // server, is only logged and the folder still goes.
    try {
        run("pg_ctl", {"-D", folder_ + "/data", "-m", "immediate", "-s", "stop"});
    } catch (const Error& error) {
        qWarning("%s", error.what());
    }
    QDir(folder_).removeRecursively();
}

void RestartableServer::stopServer()
{
    run("pg_ctl", {"-D", folder_ + "/data", "-m", "fast", "-w", "-s", "stop"});
}

void RestartableServer::startServer()
{
    // With no listen address the server is reached only through the socket in `folder_`.
    run("pg_ctl", {"-D", folder_ + "/data", "-l", folder_ + "/log", "-w", "-s", "start", "-o",
                   "-k " + folder_ + " -c listen_addresses= -c fsync=off"});
}

void RestartableServer::run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    // The account postgres may not be allowed into the current folder.
    process.setWorkingDirectory("/");
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0)
        process.start(outsideProgram("runuser"),
                      QStringList{"-u", "postgres", "--", outsideProgram(tool)} + arguments);
    else
        process.start(outsideProgram(tool), arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(tool + " failed: " + QString::fromLocal8Bit(process.readAll()));
}

} // namespace orvand
