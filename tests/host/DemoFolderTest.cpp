#include "host/app/DemoFolder.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace orvand {
namespace {

constexpr const char* kDesktop[] = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "PULSE_SERVER",
                                    "DBUS_SESSION_BUS_ADDRESS"};

/// Takes the desktop's variables away from the test, and gives them back at its end.
class NoDesktop {
public:
    NoDesktop()
    {
        for (const char* name : kDesktop) {
            // A null value records that the variable was not set, which differs from being set to
            // nothing. The destructor relies on that to choose between unsetting and restoring.
            before_.append({name, qgetenv(name)});
            qunsetenv(name);
        }
    }
    ~NoDesktop()
    {
        for (const auto& [name, value] : before_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    QList<std::pair<const char*, QByteArray>> before_;
};

TEST(DemoFolder, KeepsTheUsersDisplaySoundServerAndBusThoughItMovesTheirFolders)
{
    // Declared before the DemoFolder and so destroyed after it, which makes the values put back
    // here the final ones.
    const NoDesktop noDesktop;
    // Both folders are read now, because HOME has another value once the DemoFolder exists.
    const QString home = qEnvironmentVariable("HOME");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    replaceFile(home + "/.Xauthority", "cookie");
    makeFolder(runtime + "/pulse");
    // Empty plain files are enough here, as nothing connects to them.
    for (const char* socket : {"/wayland-7", "/pulse/native", "/bus"})
        replaceFile(runtime + socket, {});
    qputenv("DISPLAY", ":7");
    // Given as a bare name, but expected below as a full path, since a bare name is looked up in
    // the runtime folder.
    qputenv("WAYLAND_DISPLAY", "wayland-7");

    const DemoFolder demo;
    EXPECT_EQ(qEnvironmentVariable("DISPLAY"), ":7");
    EXPECT_EQ(qEnvironmentVariable("WAYLAND_DISPLAY"), runtime + "/wayland-7");
    EXPECT_EQ(qEnvironmentVariable("XAUTHORITY"), home + "/.Xauthority");
    EXPECT_EQ(qEnvironmentVariable("PULSE_SERVER"), "unix:" + runtime + "/pulse/native");
    EXPECT_EQ(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=" + runtime + "/bus");
    EXPECT_NE(qEnvironmentVariable("HOME"), home);
}

TEST(DemoFolder, PinsNoDisplayThatTheUserHasNotAndKeepsTheBusThatTheUserNamed)
{
    const NoDesktop noDesktop;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/elsewhere");
    // The cookie exists but no display is set, so XAUTHORITY must stay unset. Likewise the bus
    // file must not displace the address set above.
    replaceFile(qEnvironmentVariable("HOME") + "/.Xauthority", "cookie");
    replaceFile(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus", {});

    const DemoFolder demo;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "PULSE_SERVER"})
        EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name;
    EXPECT_EQ(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/elsewhere");
}

TEST(DemoFolder, KeepsItsDatabaseSocketInsideAlsoWhereTheTemporaryFolderHasALongPath)
{
    const QString shortTemporary = qEnvironmentVariable("TMPDIR");
    // A Unix socket's path has room for only about a hundred bytes, and these 60 letters use up
    // much of it. The demo folder is then expected directly under /tmp.
    const QString longTemporary = shortTemporary + '/' + QString(60, 'x');
    makeFolder(longTemporary);
    for (const QString& temporary : {shortTemporary, longTemporary}) {
        SCOPED_TRACE(temporary.toStdString());
        qputenv("TMPDIR", QFile::encodeName(temporary));
        // Lives for one round only, so each round makes its folder under the TMPDIR just set.
        const DemoFolder demo;
        EXPECT_EQ(DemoFolder::socketParent(demo.path()), demo.path());
        EXPECT_EQ(QFileInfo(demo.path()).path(), temporary == shortTemporary ? temporary : "/tmp");
    }
}

} // namespace
} // namespace orvand
