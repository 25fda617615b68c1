#include "platform/files/Files.h"
#include "support/platform/PrivateBus.h"
#include "support/platform/Testing.h"
#include "support/shell/RealProgram.h"

#include <QCoreApplication>
#include <QDir>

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

    program.press("ctrl+q");
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_THAT(QDir::temp().entryList({"orvand*"}), testing::IsEmpty());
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
