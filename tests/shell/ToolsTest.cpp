/*
 * Checks how rows in TOOLS become buttons and started programs, with a shell script as the program
 * that writes its arguments to a file. A test adds its rows first, then starts the module, clicks
 * the button numbered like the row and reads the file back through arguments(). Two tests add no
 * rows: one starts the cephalometric program directly, the other opens the help and about entries.
 */
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "shell/exchange/PatientXml.h"
#include "shell/siblings/SiblingLink.h"
#include "shell/tools/Cephalometry.h"
#include "support/platform/BusPeer.h"
#include "support/platform/PrivateBus.h"
#include "support/shell/RunningModule.h"

#include <QClipboard>

namespace orvand {
namespace {

using testing::ElementsAre;

// PrivateBus comes first among the bases, so it is set up before ModuleTest and torn down after
// it.
class Tools : private PrivateBus, public ModuleTest {
protected:
    Tools()
    {
        // Writing under another name and then moving the file means that arguments(), which waits
        // only for the file to exist, cannot read a half-written list.
        replaceFile(program, "#!/bin/sh\nfor a; do echo \"$a\"; done >new && mv new arguments\n", 0755);
    }

    void addTool(int number, const QString& parameters, const Params& more = {})
    {
        db.insert("TOOLS", {{"LOPNR", number},
                            {"APPLICATIONNAME", "Verktyg"},
                            {"APPLICATIONPATH", program},
                            {"PARAMETERS", parameters}});
        if (!more.isEmpty())
            db.update("TOOLS", more, {{"LOPNR", number}});
    }

    /// What the program was last started with. It writes them in its working folder.
    QStringList arguments()
    {
        const QString path = folder + "/arguments";
        EXPECT_TRUE(eventually([&] { return QFile::exists(path); }));
        const QString lines = readFile(path);
        // Removed so that the next call waits for the next start instead of reading this one
        // again.
        QFile::remove(path);
        return lines.split('\n', Qt::SkipEmptyParts);
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    const QString folder = scratchFolder();
    const QString program = folder + "/tool";
    const int erik = addPatient("%tel% \" $(id)", "von Ek", "121212-1212", {{"TEL1", "018-1"}});
};

TEST_F(Tools, PatientDataFillsArgumentsWithoutSplittingOrExpandingThem)
{
    // A value is filled in once and stays within its argument: the first name keeps its own %tel%,
    // quote and $(id), and the surname "von Ek" stays whole without quotes around its token. In
    // 100%%strippedpnr% the first percent sign stands for itself, which gives 100%1212121212.
    addTool(1, "%ENAMN% --name=%fnamn% \"%patnr% %Användare_id%\" 100%%strippedpnr% %bildnamn% %exportxml%");
    const QString picture = storePicture(erik);
    start(erik);
    archive().grid().select(archive().grid().items().at(0).id);
    click(window(), "tool1");

    const QString exported = dataFolder + "121212-1212.xml";
    EXPECT_THAT(arguments(), ElementsAre("von Ek", "--name=%tel% \" $(id)", "1 anna", "100%1212121212",
                                         picture, exported));
    EXPECT_EQ(readPatientXml(readFile(exported))["TEL1"], "018-1");
}

TEST_F(Tools, ClipboardTokensLeaveTheCommandLineEmpty)
{
    // The Q7 form drops the hyphen from 121212-1212. In the third case the text after the token is
    // filled in and copied.
    const std::pair<QString, QString> cases[] = {{"#pnrklippbord#", "121212-1212"},
                                                 {"#pnrklippbordQ7#", "1212121212"},
                                                 {"¤clipbrd¤%enamn%, %tel%", "von Ek, 018-1"}};
    int number = 0;
    for (const auto& [parameters, copied] : cases)
        addTool(++number, parameters);
    start(erik);
    number = 0;
    for (const auto& [parameters, copied] : cases) {
        click(window(), "tool" + QString::number(++number));
        EXPECT_TRUE(arguments().isEmpty());
        EXPECT_EQ(clipboard(), copied);
    }
}

TEST_F(Tools, ButtonsFollowTheUserAndARunningProgramIsRaised)
{
    const BusPeer running("TRunning", {"BRING_TO_FRONT"});
    // Tools 1 and 2 both name the running peer, but only tool 1 has the check on, so its click
    // sends a message where tool 2 starts the program.
    addTool(1, "first", {{"CHECKIFRUNNING", true}, {"FORMTYPE", "TRunning"}, {"SYSTEMAPPLICATION", true}});
    addTool(2, "second", {{"CHECKIFRUNNING", false}, {"FORMTYPE", "TRunning"}});
    addTool(3, "", {{"APPLICATIONPATH", folder + "/missing"}});
    start(erik);
    EXPECT_FALSE(offers("tool3"));
    click(window(), "tool1");
    click(window(), "tool2");
    EXPECT_THAT(arguments(), ElementsAre("second"));
    EXPECT_TRUE(running.waitFor(1));

    data.CurrentUser.CurrentUserType = TUserTypes::utOrdinary;
    ViewMainForm(&data);
    EXPECT_TRUE(offers("tool2") && !offers("tool1"));

    // The button was made while the program existed, so the failure shows at the click, unlike
    // tool 3, which got no button at all.
    QFile::remove(program);
    click(window(), "tool2");
    EXPECT_TRUE(prompts.shown("Det gick inte att starta programmet!"));
}

TEST_F(Tools, TheCephalometricProgramIsAskedForOnceAndGetsThePatientAndUser)
{
    context.user.FullUsername = "Anna Andersson";
    context.user.CurrentKlinikname = "Tand & Co";
    context.paths.GlobUDL = "/data/site.udl";
    // The stored path leads nowhere, so the program has to be chosen; the choice is prepared once,
    // ahead of both rounds.
    WriteSetting("Vexa", "FilePath", folder + "/missing");
    SiblingLink link;
    prompts.choose(program);
    for (int round = 0; round < 2; ++round) {
        openCephalometricProgram(context, link, 12);
        EXPECT_THAT(arguments(),
                    ElementsAre("/P12", "/USERNAMEAnna Andersson", "/KLINIKNAMNTand & Co", "/KLINIKNR1",
                                "/USERTYPE0", "/READONLY0", testing::_, "/data/site.udl"));
    }
}

TEST_F(Tools, TheAboutBoxComesFromItsLibraryAndMissingFilesAreNamed)
{
    start();
    click(window(), "Hjlp1");
    click(window(), "OmOrvand1");
    EXPECT_THAT(prompts.texts(),
                ElementsAre("Hittade inte manualen i aktuell katalog!",
                            "Hittade inte UlvenorAbout.dll i aktuell katalog eller i Path!"));

    data.AppPath = QCoreApplication::applicationDirPath();
    ViewMainForm(&data);
    QStringList shown;
    const OnNextDialog read([&](QDialog& box) {
        for (const QLabel* label : box.findChildren<QLabel*>())
            shown << label->text();
    });
    click(window(), "OmOrvand1");
    EXPECT_THAT(shown, testing::Contains(data.DBConnection.Databasename));
}

} // namespace
} // namespace orvand
