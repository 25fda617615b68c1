#include "platform/files/Files.h"
#include "support/platform/PrivateBus.h"
#include "support/platform/Testing.h"
#include "support/shell/RealProgram.h"

#include <QCoreApplication>
#include <QDir>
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

TEST(Program, TheDemoOpensPatientsLogsOutAndInAndLeavesNothingBehind)
{
    // The user's own settings hold what another demo chose; the machine has none, which root could write.
    const QString userSettings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/orvand/settings.ini";
    const QString machineSettings = qEnvironmentVariable("XDG_CONFIG_DIRS") + "/orvand/settings.ini";
    const QByteArray earlier = "[SOFTWARE\\Ulvenor\\OrvandDemo\\User\\LastFivePat]\nPat1=3\n"
                               "[SOFTWARE\\Ulvenor\\OrvandDemo\\User\\Miscellaneous]\nLastOpenDir=" +
                               scratchFolder().toUtf8() + '\n';
    makeFolder(QFileInfo(userSettings).path());
    replaceFile(userSettings, earlier);

    const PrivateBus bus;
    RealProgram program;
    program.start({"--demo", "--patient", "1"});
    program.waitForWindow("Karin Åberg");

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

    // Another demo at the same time, off the bus, which must meet none of this one's settings.
    RealProgram other;
    other.setVariable("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    other.start({"--demo", "--patient", "4"});
    other.waitForWindow("Lars Öhman");
    other.terminate();
    EXPECT_EQ(other.waitForExit(), 0);

    program.press("ctrl+q");
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_THAT(QDir::temp().entryList({"orvand*"}), testing::IsEmpty());
    EXPECT_EQ(readFile(userSettings), earlier);
    EXPECT_FALSE(QFile::exists(machineSettings));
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
