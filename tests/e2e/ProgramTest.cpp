#include "platform/files/Files.h"
#include "support/platform/PrivateBus.h"
#include "support/platform/Testing.h"
#include "support/shell/RealProgram.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::HasSubstr;

TEST(Program, TheModuleExportsElevenFunctionsAndNothingElse)
{
    const QString library = QCoreApplication::applicationDirPath() + "/../lib/liborvand.so";
    const QString symbols = runTool("nm", {"--dynamic", "--defined-only", "--just-symbols", library});
    EXPECT_THAT(symbols.split('\n', Qt::SkipEmptyParts),
                testing::UnorderedElementsAre("CreateMainForm", "ViewMainForm", "SelectPatient",
                                              "GetMainMenu", "GetMainForm", "GetPageControl", "CanLooseFocus",
                                              "ShowSystemRegister", "CloseNow", "CleanUp", "RecieveMessage"));
}

/// Every file below the folder, with its size, time and content, to show that nothing there changed.
QStringList contentsOf(const QString& folder)
{
    QStringList files;
    QDirIterator each(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QFileInfo file(each.next());
        files << QString("%1 %2 %3 %4")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch())
                     .arg(file.isFile() ? QString(QCryptographicHash::hash(readFile(file.filePath()),
                                                                           QCryptographicHash::Sha256)
                                                      .toHex())
                                        : QString());
    }
    files.sort();
    return files;
}

/// The folders of the demos that run now, in the temporary folder where they were started.
QStringList demoFolders()
{
    QStringList folders;
    for (const QString& name : QDir::temp().entryList({"orvand-demo-*"}, QDir::Dirs))
        folders << QDir::temp().filePath(name);
    return folders;
}

TEST(Program, TheDemoOpensPatientsLogsOutAndInAndLeavesNothingBehind)
{
    // The user's own settings hold what another demo chose; the machine has none, which root could write.
    const QString userSettings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/orvand/settings.ini";
    const QString machineSettings = qEnvironmentVariable("XDG_CONFIG_DIRS") + "/orvand/settings.ini";
    const QByteArray usersFolder = scratchFolder().toUtf8();
    const QByteArray earlier = "[SOFTWARE\\Ulvenor\\OrvandDemo\\User\\LastFivePat]\nPat1=3\n"
                               "[SOFTWARE\\Ulvenor\\OrvandDemo\\User\\Miscellaneous]\nLastOpenDir=" +
                               usersFolder + '\n';
    makeFolder(QFileInfo(userSettings).path());
    replaceFile(userSettings, earlier);
    // The user's home, data, cache and state, each with something in it.
    QStringList users;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString folder = qEnvironmentVariable(name);
        makeFolder(folder + "/orvand");
        replaceFile(folder + "/orvand/kept", name);
        users << contentsOf(folder);
    }
    const auto usersNow = [] {
        QStringList now;
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            now << contentsOf(qEnvironmentVariable(name));
        return now;
    };

    // What the program puts in the temporary folder where it was started; the test's own lie beside.
    const auto temporary = [] {
        return QDir::temp().entryList({"orvand*"}, QDir::AllEntries | QDir::Hidden);
    };

    const PrivateBus bus;
    RealProgram program;
    program.start({"--demo", "--patient", "1"});
    program.waitForWindow("Karin Åberg");
    // Its temporary files, its database server's socket and everything else lie in its own folder.
    ASSERT_EQ(demoFolders().size(), 1);
    const QString first = demoFolders().constFirst();
    EXPECT_EQ(temporary(), QStringList{QFileInfo(first).fileName()});
    EXPECT_EQ(QDir(first).entryList({"orvand-socket-*"}, QDir::Dirs).size(), 1);
    EXPECT_THAT(QDir(first + "/tmpdir").entryList({"orvand-*"}, QDir::Dirs),
                testing::Not(testing::IsEmpty()));
    // So does its server's shared memory, which a crash would otherwise leave in the machine's.
    QStringList sharedMemory;
    for (QDirIterator it(first, {"mmap.*"}, QDir::Files | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        sharedMemory << it.next();
    EXPECT_THAT(sharedMemory, testing::Not(testing::IsEmpty()));

    bus.dbusSend("TOrvandMainForm", "SET_ACTIVE_PATIENT", 4, 0, {});
    program.waitForWindow("Lars Öhman");

    program.press("ctrl+l");
    program.waitForWindow("Logga in");
    EXPECT_THAT(bus.dbusSend("TOrvandMainForm", "SET_ACTIVE_PATIENT", 1, 0, {}).toStdString(),
                HasSubstr("int64 0"));
    program.type("demo\tdemo\r");
    // The request also ends the patient search that a log-in leads to.
    ASSERT_TRUE(eventually(
        [&] { return bus.dbusSend("TOrvandMainForm", "SET_ACTIVE_PATIENT", 2, 0, {}).contains("int64 1"); }));
    program.waitForWindow("Erik von Ek");

    // What this demo chose last, in its own settings.
    const QString firstSettings = first + "/xdg_config_home/orvand/settings.ini";
    const QByteArray chosen = QFile::encodeName(scratchFolder());
    replaceFile(firstSettings,
                readFile(firstSettings) +
                    "[SOFTWARE\\Ulvenor\\OrvandDemo\\User\\Miscellaneous]\nLastOpenDir=" + chosen + '\n');

    // Another demo at the same time, off the bus, which must meet none of this one's settings, nor the
    // user's.
    RealProgram other;
    other.setVariable("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    other.start({"--demo", "--patient", "4"});
    other.waitForWindow("Lars Öhman");
    QStringList both = demoFolders();
    ASSERT_EQ(both.size(), 2);
    both.removeOne(first);
    const QByteArray otherSettings = readFile(both.constFirst() + "/xdg_config_home/orvand/settings.ini");
    EXPECT_THAT(otherSettings.toStdString(), testing::Not(HasSubstr(chosen.toStdString())));
    EXPECT_THAT(otherSettings.toStdString(), testing::Not(HasSubstr(usersFolder.toStdString())));
    EXPECT_THAT(readFile(firstSettings).toStdString(), testing::Not(HasSubstr(usersFolder.toStdString())));
    other.terminate();
    EXPECT_EQ(other.waitForExit(), 0);

    program.press("ctrl+q");
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_THAT(temporary(), testing::IsEmpty());
    EXPECT_EQ(readFile(userSettings), earlier);
    EXPECT_FALSE(QFile::exists(machineSettings));
    EXPECT_EQ(usersNow(), users);
}

TEST(Program, ANewSiteAsksForItsFirstUserOnceAndSurvivesACrash)
{
    const QStringList site = {"--data-dir", scratchFolder() + "/site"};
    RealProgram program;
    program.start(site);
    program.waitForWindow("Första start");
    program.type("berit\thonung\thonung\t\tBerit Bi\r");
    program.waitForWindow("Logga in");
    program.crash();

    program.start(site);
    program.waitForWindow("Logga in");
    program.type("berit\tfel\r");
    program.waitForWindow("Information");
    program.press("Return");
    program.waitForWindow("Logga in");
    program.type("honung\r");
    program.waitForWindow("användare: Berit Bi", RealProgram::Focus::Leave);
    program.terminate();
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST(Program, AnUnreachableServerIsReportedAndAnotherCanBeChosen)
{
    const QString folder = scratchFolder();
    replaceFile(folder + "/server.ini", "[Server]\nHost=127.0.0.1\nPort=" + QByteArray::number(freePort()));
    RealProgram program;
    program.start({"--data-dir", folder});
    program.waitForWindow("Fel");
    program.press("Return");
    program.waitForWindow("Databasserver");
    program.press("Escape");
    EXPECT_EQ(program.waitForExit(), 1);
}

} // namespace
} // namespace orvand
