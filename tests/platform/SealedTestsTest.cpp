// Each test is kept from the machine and from the user who runs it.
#include "platform/Error.h"
#include "platform/speech/SpeechEngine.h"
#include "support/platform/SpeechService.h"
#include "support/platform/Testing.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>

#include <pwd.h>
#include <unistd.h>

namespace orvand {
namespace {

using testing::HasSubstr;

TEST(SealedTests, EachHasAHomeAndDesktopFoldersOfItsOwnWhichTheProgramsThatItStartsUseToo)
{
    // The user database is asked because HOME has already been changed for the test; it still
    // names the user's real home.
    const QString usersHome = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_NE(QDir(home).canonicalPath(), QDir(usersHome).canonicalPath());
    EXPECT_EQ(QDir::homePath(), home);
    // Hidden entries count too, so anything that writes a settings file to the home before this
    // point makes the test fail.
    EXPECT_THAT(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                testing::IsEmpty());
    // One folder of this test holds them all.
    const QString test = QFileInfo(home).path();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFileInfo(qEnvironmentVariable(name)).path(), test);
    }
    // A bare cd goes to HOME, so the shell shows what a started program inherits. Both sides have
    // links resolved, or a linked temporary folder would make equal places look different.
    EXPECT_EQ(QString::fromUtf8(runTool("sh", {"-c", "cd && pwd -P"})).trimmed(), QDir(home).canonicalPath());
}

TEST(SealedTests, TheMachinesSystemBusSpeechServiceLanguageAndLookAreOutOfReach)
{
    constexpr const char* desktop[] = {"LANGUAGE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
                                       "QT_STYLE_OVERRIDE"};
    for (const char* name : desktop) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(qEnvironmentVariableIsSet(name));
    }
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_DIRS"), "/usr/share");
    {
        const QDBusConnection system = QDBusConnection::connectToBus(QDBusConnection::SystemBus, "sealed");
        EXPECT_FALSE(system.isConnected());
        QDBusConnection::disconnectFromBus("sealed");
    }
    // Also once a test's own speech service has come and gone.
    {
        // Created and destroyed at once: its clean-up must leave no service behind that the engine
        // below could reach.
        const SpeechService service;
    }
    EXPECT_THROW(SpeechEngine(), Error);

    // The same where the user's desktop sets them for the whole run.
    if (qEnvironmentVariableIsSet("ORVAND_TEST_DESKTOP_SET"))
        return;
    // Starts this same program again with the desktop's settings in its environment, to show that
    // they are removed at start-up and were not merely absent here.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : desktop)
        environment.insert(name, "2");
    environment.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/run/dbus/system_bus_socket");
    // The second run finds this mark and returns before this point; without it, each run would
    // start another.
    environment.insert("ORVAND_TEST_DESKTOP_SET", "1");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SealedTests.TheMachines*"});
    ASSERT_TRUE(run.waitForFinished(60'000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
}

TEST(SealedTests, ARunWhoseMachineSealCouldNotBePreloadedRefusesToTest)
{
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The maps file lists every library loaded into this process, which shows that the preload
    // took effect in the present run.
    EXPECT_THAT(maps.readAll().toStdString(), HasSubstr("/libsealed_machine.so"));

    // As when the loader cannot find the library, or finds one that does not fit.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing puts a library at this path. The loader merely warns about a preload that it cannot
    // open and starts the program all the same, so the program itself has to notice.
    environment.insert("LD_PRELOAD", scratchFolder() + "/libsealed_machine.so");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SealedTests.Each*"});
    ASSERT_TRUE(run.waitForFinished(60'000));
    const QString output = QString::fromUtf8(run.readAll());
    // A failed test would also end with exit code 1. The message, and the absence of any line
    // announcing a test, show that the run stopped before the selected test began.
    EXPECT_EQ(run.exitCode(), 1) << output.toStdString();
    EXPECT_THAT(output.toStdString(), HasSubstr("libsealed_machine.so could not be preloaded"));
    EXPECT_THAT(output.toStdString(), testing::Not(HasSubstr("[ RUN      ]")));
}

} // namespace
} // namespace orvand
