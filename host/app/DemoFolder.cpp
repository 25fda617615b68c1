#include "host/app/DemoFolder.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/un.h>
#include <unistd.h>

namespace orvand {

namespace {

/// Where the user's and the machine's settings, keys, caches, sockets and temporary files are found,
/// also by the module and the programs that it starts. A throw-away site writes nothing outside its
/// folder: neither the machine's settings, which root could write, nor the user's, which another demo at
/// the same time would read and change.
constexpr const char* kDesktopFolders[] = {
    "HOME",          "TMPDIR",         "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
    "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};

/// The private server's socket folder is named like this plus six characters, and holds the socket.
constexpr auto kLongestSocket = "/orvand-socket-XXXXXX/.s.PGSQL.65535";

} // namespace

bool DemoFolder::wanted(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--demo") == 0)
            return true;
    }
    return false;
}

QString DemoFolder::socketParent(const QString& folder)
{
    const QByteArray socket = QFile::encodeName(folder) + kLongestSocket;
    return socket.size() < qsizetype(sizeof(sockaddr_un::sun_path)) ? folder : QFileInfo(folder).path();
}

namespace {

/// The user's display, sound server and desktop bus are found through the home and runtime folders that
/// the demo moves: they are pinned to where the user's are now, which the demo reads but never writes.
void pinTheDesktop()
{
    const QString home = qEnvironmentVariable("HOME");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const auto pin = [](const char* name, const QString& value) {
        if (!qEnvironmentVariableIsSet(name) && !value.isEmpty())
            qputenv(name, QFile::encodeName(value));
    };
    const auto inRuntime = [&](const QString& name) {
        return runtime.isEmpty() || !QFileInfo::exists(runtime + '/' + name) ? QString()
                                                                             : runtime + '/' + name;
    };
    if (const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
        !wayland.isEmpty() && !wayland.startsWith('/') && !inRuntime(wayland).isEmpty())
        qputenv("WAYLAND_DISPLAY", QFile::encodeName(inRuntime(wayland)));
    if (qEnvironmentVariableIsSet("DISPLAY") && !home.isEmpty() && QFileInfo::exists(home + "/.Xauthority"))
        pin("XAUTHORITY", home + "/.Xauthority");
    if (const QString sound = inRuntime("pulse/native"); !sound.isEmpty())
        pin("PULSE_SERVER", "unix:" + sound);
    if (const QString bus = inRuntime("bus"); !bus.isEmpty())
        pin("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus);
}

/// In the temporary folder, unless its path is too long for the database server's socket in the demo's
/// folder: then in the machine's, so that the socket too stays in the demo's folder.
QString demoFolderPattern()
{
    const QString pattern = QDir::tempPath() + "/orvand-demo-XXXXXX";
    return DemoFolder::socketParent(pattern) == pattern ? pattern : "/tmp/orvand-demo-XXXXXX";
}

} // namespace

DemoFolder::DemoFolder() : folder_(demoFolderPattern())
{
    if (!folder_.isValid())
        throw Error(systemErrorText(folder_.errorString()));
    path_ = folder_.path();
    pinTheDesktop();
    // Run as root, the database server runs under its own account, which must get through to its socket.
    if (::geteuid() == 0)
        QFile::setPermissions(path_, QFile::permissions(path_) | QFile::ExeGroup | QFile::ExeOther);
    for (const char* name : kDesktopFolders) {
        const QString inside = path_ + '/' + QString(name).toLower();
        makeFolder(inside, 0700);
        qputenv(name, QFile::encodeName(inside));
    }
}

} // namespace orvand
