/*
 * Starts or joins a PostgreSQL server for one folder, and stops it when its last user leaves.
 * Construction makes the cluster if there is none, tries the socket folder named in the server's
 * pid file, starts a server if that fails, and then sees to it that the database exists. Two lock
 * files keep programs apart: start.lock lets one at a time start or stop, and users.lock is held
 * shared while the server is in use. The tools reach the folder through serverFolderHandle_, which
 * must be open before the first of them runs.
 */
#include "platform/database/PrivateCluster.h"

#include "platform/database/Connection.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvand {
namespace {

constexpr auto kName = "orvand";
// Counted from zero: the fifth line of postmaster.pid names the socket folder.
constexpr int kSocketFolderLine = 4;

struct Account {
    uid_t user;
    gid_t group;
};

/// PostgreSQL refuses to run as root.
Account serverAccount()
{
    if (geteuid() != 0)
        return {geteuid(), getegid()};
    const passwd* account = getpwnam("postgres");
    if (!account)
        throw Error("Kontot postgres saknas. Installera paketet postgresql.");
    return {account->pw_uid, account->pw_gid};
}

void reserveForServer(const QString& folder)
{
    const Account account = serverAccount();
    // Without root the chown names the caller's own user and group, so it succeeds without
    // changing the owner.
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        chown(QFile::encodeName(folder).constData(), account.user, account.group) != 0)
        throw Error("Det gick inte att sätta rättigheterna på " + folder);
}

/// An existing cluster needs the major version that made it; a new one gets the latest.
QString toolFolder(const QString& versionFile)
{
    const QString root = "/usr/lib/postgresql/";
    if (QFile::exists(versionFile))
        return root + readFile(versionFile).trimmed() + "/bin/";
    int latest = 0;
    for (const QString& version : QDir(root).entryList(QDir::Dirs)) {
        // Versions are compared as numbers, so that 10 beats 9. A folder without initdb, such as
        // one with client tools only, is passed over.
        if (QFile::exists(root + version + "/bin/initdb"))
            latest = std::max(latest, version.toInt());
    }
    if (latest == 0)
        throw Error("PostgreSQL är inte installerat. Installera paketet postgresql.");
    return root + QString::number(latest) + "/bin/";
}

/// Holds until the file is closed.
void lock(QFile& file, int kind)
{
    // Waits while another program holds a conflicting lock, unless `kind` includes LOCK_NB.
    if (!file.open(QIODevice::ReadWrite) || flock(file.handle(), kind) != 0)
        throw Error("Det gick inte att låsa " + file.fileName());
}

bool isLivingServer(const QString& pid)
{
    QFile status("/proc/" + pid + "/stat");
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readLine();
    // The line reads like "812 (postgres) S ...". A Z after the name marks a process that has
    // ended but is not yet reaped, which no longer serves anyone.
    return line.contains("(postgres) ") && !line.contains("(postgres) Z");
}

} // namespace

PrivateCluster::PrivateCluster(const QString& folder, const QString& socketParent, bool throwAway)
    : folder_(QDir(folder).absolutePath()), serverFolder_(folder_ + "/server"),
      socketPrefix_(socketParent + "/orvand-socket-"), throwAway_(throwAway), users_(folder_ + "/users.lock")
{
    makeFolder(serverFolder_, 0700);
    reserveForServer(serverFolder_);
    // Close-on-exec keeps the handle from other child processes; runServerTool() lifts it for its
    // own child alone.
    const int handle = ::open(QFile::encodeName(serverFolder_).constData(), O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || !serverFolderHandle_.open(handle, QIODevice::ReadOnly, QFile::AutoCloseHandle))
        throw Error("Det gick inte att öppna " + serverFolder_);

    QFile turn(folder_ + "/start.lock");
    // Held to the end of the constructor. The destructor takes the same lock before it looks for
    // other users, so a server cannot be stopped between being joined here and being used.
    lock(turn, LOCK_EX);
    lock(users_, LOCK_SH);
    if (!QFile::exists(serverFolder_ + "/data"))
        create();
    if (!joinRunningServer())
        start();

    Connection server({.host = socketFolder_, .database = "postgres", .user = kName});
    server.open();
    // Asked at each start, not just after create(), since an earlier first start may have ended
    // before the database was made.
    if (!server.exists("SELECT 1 FROM pg_database WHERE datname = :name", {{"name", kName}}))
        server.execute(QString("CREATE DATABASE ") + kName);
}

PrivateCluster::~PrivateCluster()
{
    try {
        QFile turn(folder_ + "/start.lock");
        lock(turn, LOCK_EX);
        // Turning the shared lock into an exclusive one succeeds only when no other program holds
        // a share, which makes this one the last user.
        if (flock(users_.handle(), LOCK_EX | LOCK_NB) == 0)
            stop();
        users_.close();
    } catch (const Error& error) {
        qWarning("%s", error.what());
    }
}

ConnectionSettings PrivateCluster::settings() const
{
    return {.host = socketFolder_, .database = kName, .user = kName};
}

/// The server reaches its folder through an inherited handle: its account may have no right to
/// pass through the folders above, such as root's home.
QString PrivateCluster::serverPath(const QString& name) const
{
    return QString("/proc/self/fd/%1/%2").arg(serverFolderHandle_.handle()).arg(name);
}

void PrivateCluster::runServerTool(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory("/");
    // Starts out empty, so the tools see LC_ALL and none of the caller's own variables, such as
    // PGDATA or PGOPTIONS.
    QProcessEnvironment environment;
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec; the account is looked up beforehand, in the parent.
    // Groups and group id must change before the user id, because after setuid() the process no
    // longer has the right to change them.
    process.setChildProcessModifier([account = serverAccount(), handle = serverFolderHandle_.handle()] {
        fcntl(handle, F_SETFD, 0);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(account.group) != 0 || setuid(account.user) != 0))
            _exit(1);
    });
    // While create() runs there is no PG_VERSION under data yet, so initdb comes from the latest
    // version installed.
    process.start(toolFolder(serverFolder_ + "/data/PG_VERSION") + tool, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(QString("Databasservern i %1 kunde inte köras (%2).\n%3")
                        .arg(serverFolder_, tool,
                             process.error() == QProcess::FailedToStart
                                 ? startFailureText(process)
                                 : QString(process.readAll().trimmed())));
}

/// Made under another name, so that an interrupted first start leaves no half cluster.
void PrivateCluster::create()
{
    // initdb refuses a folder that already has something in it, as an interrupted run may leave
    // behind.
    QDir(serverFolder_ + "/new").removeRecursively();
    runServerTool("initdb", {"-D", serverPath("new"), "-U", kName, "--auth-local=trust", "--auth-host=reject",
                             "-E", "UTF8", "--locale=C.UTF-8"});
    if (!QDir(serverFolder_).rename("new", "data"))
        throw Error("Det gick inte att skapa databasen i " + serverFolder_);
}

QStringList PrivateCluster::pidFileLines() const
{
    const QString path = serverFolder_ + "/data/postmaster.pid";
    return QFile::exists(path) ? QString(readFile(path)).split('\n') : QStringList();
}

bool PrivateCluster::joinRunningServer()
{
    // Without a pid file this becomes empty and fails the prefix test. When the server does not
    // answer, the name is kept, so that start() can remove the old folder.
    socketFolder_ = pidFileLines().value(kSocketFolderLine);
    if (!socketFolder_.startsWith(socketPrefix_) ||
        QFileInfo(socketFolder_).ownerId() != serverAccount().user)
        return false;
    try {
        Connection({.host = socketFolder_, .database = "postgres", .user = kName}).open();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void PrivateCluster::start()
{
    // After a power cut the recorded process number may belong to another program.
    if (!isLivingServer(pidFileLines().value(0, "0"))) {
        QFile::remove(serverFolder_ + "/data/postmaster.pid");
        if (socketFolder_.startsWith(socketPrefix_))
            QDir(socketFolder_).removeRecursively();
    }
    // Removes itself if the server fails to start; only after success is it left in place, for
    // stop() to delete.
    QTemporaryDir socketFolder(socketPrefix_ + "XXXXXX");
    reserveForServer(socketFolder.path());
    // With -w pg_ctl returns once the server accepts connections, or fails after 300 seconds. The
    // empty listen_addresses turns TCP off, leaving the socket as the only way in.
    runServerTool("pg_ctl",
                  {"start", "-w", "-t", "300", "-D", serverPath("data"), "-l", serverPath("log"), "-o",
                   "-c listen_addresses= -c log_min_messages=fatal -c log_min_error_statement=panic " +
                       QString(throwAway_ ? "-c dynamic_shared_memory_type=mmap " : "") + "-k " +
                       socketFolder.path()});
    socketFolder.setAutoRemove(false);
    socketFolder_ = socketFolder.path();
}

void PrivateCluster::stop()
{
    // Fast mode rolls back open transactions and disconnects clients instead of waiting for them
    // to leave.
    if (isLivingServer(pidFileLines().value(0, "0")))
        runServerTool("pg_ctl", {"stop", "-w", "-m", "fast", "-D", serverPath("data")});
    QDir(socketFolder_).removeRecursively();
}

} // namespace orvand
