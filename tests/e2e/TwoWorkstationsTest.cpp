// Two copies of the built program on one site, each with the editor open on the same picture.
#include "host/site/Site.h"
#include "platform/database/Connection.h"
#include "platform/database/PrivateCluster.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"
#include "support/shell/ProgramControls.h"

#include <QCryptographicHash>
#include <QImage>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;

// The title ends in the PERSONNR that the fixture gives patient 1, so the two have to change
// together.
const QString kEditor = "Redigera bild 121212-1212";

/// One program with settings of its own, as on a workstation of its own.
struct Workstation {
    // Returns with the user logged in and the editor in front, its standard tool places just asked
    // for and granted. A test can therefore act on the editor at once.
    Workstation(const QString& site, const QString& settings)
    {
        // Without a question as the editor opens, so that the standard places can be asked for at a known
        // moment, as a user may at any time.
        const QByteArray branch =
            "OrvandG4-" + QCryptographicHash::hash(site.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
        makeFolder(settings + "/orvand");
        // The group is named after the site path, by the first eight hex digits of the SHA-256 of
        // its UTF-8 form. Both workstations get the same group name, each in a settings file of
        // its own.
        replaceFile(settings + "/orvand/settings.ini",
                    "[SOFTWARE\\Ulvenor\\" + branch + "\\BildEditor]\nToolsReset=1\n");
        // A process gets its environment when it starts, so this has to come before start, as does
        // the settings file above.
        program.setVariable("XDG_CONFIG_HOME", settings);
        program.start({"--data-dir", site, "--patient", "1", "--picture", "1"});
        program.waitForWindow("Logga in");
        program.type("anna\themligt\r");
        program.waitForWindow(kEditor);
        controls.click("Visa");
        controls.click("Återställ position på verktyg");
        program.waitForWindow("Fråga");
        controls.waitFor("Återställa positionen på alla verktygspaneler?");
        leave("Fråga", "Ja");
        program.waitForWindow(kEditor);
    }
    // Runs also when an ASSERT leaves the test early. The test's workstations are destroyed before
    // the fixture, so both processes have ended by the time the database cluster goes.
    ~Workstation()
    {
        program.terminate();
        program.waitForExit();
    }

    // Waiting for the window to close keeps the next step from reaching a window on its way out.
    void leave(const QString& window, const QString& button)
    {
        controls.click(button);
        program.waitUntilClosed(window);
    }

    // Adds to the ticks already set: a picture filed under Bitewing has two categories after
    // Apikal is ticked.
    void tickCategory(const QString& category)
    {
        controls.click("Kategorier");
        controls.tick(category);
    }

    // The controls refer to the program, so it is declared first and destroyed last.
    RealProgram program;
    ProgramControls controls{program};
};

class TwoWorkstations : public testing::Test {
protected:
    TwoWorkstations()
    {
        db.open();
        seedNewSite(db, {.userName = "anna", .password = "hemligt", .dataFolder = site});
        db.insert(
            "KUNDER",
            {{"PATIENTNR", 1}, {"EFTERNAMN", "Nyberg"}, {"F_RNAMN", "Nora"}, {"PERSONNR", "121212-1212"}});
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        // The file name has to equal BILDNAMN below. QImage::save creates no folders, so Bilder
        // must exist by now.
        EXPECT_TRUE(picture.save(site + "/Bilder/1_1.png"));
        db.insert("PATBILDER", {{"PATIENTNR", 1},
                                {"LOPNR", 1},
                                {"KATEGORI", 1},
                                {"BILDNAMN", "1_1.png"},
                                {"BILDKATALOG", 1},
                                {"BILDFLIK", 0},
                                {"DATUM", QDateTime::currentDateTime()}});
    }

    // PATBILDER has one row for each category of a picture. Sorting by category number lets tests
    // compare the list in a fixed order, and a picture number not yet saved gives an empty list.
    QStringList categoriesOf(int picture)
    {
        return db.texts("SELECT K.KATEGORI FROM PATBILDER B JOIN PATBILDKATEGORI K ON K.KATNR = B.KATEGORI "
                        "WHERE B.LOPNR = :picture ORDER BY K.KATNR",
                        {{"picture", picture}});
    }

    // The members are built in this order, and each of the later ones needs the one before it.
    const QString folder = scratchFolder();
    const QString site = folder + "/site";
    PrivateCluster cluster{site + "/database"};
    Connection db{cluster.settings()};
};

TEST_F(TwoWorkstations, TheLaterSaveIsRefusedWithItsWorkKeptForASaveAsANewPicture)
{
    // Both editors load the picture before either saves, so the first still holds the old state
    // when the second has saved.
    Workstation first(site, folder + "/first");
    Workstation second(site, folder + "/second");

    second.tickCategory("Apikal");
    second.leave(kEditor, "Spara");
    ASSERT_THAT(categoriesOf(1), ElementsAre("Bitewing", "Apikal"));

    // This editor still knows the picture with Bitewing alone, as it was when loaded.
    first.tickCategory("Panorama");
    first.controls.click("Spara");
    first.program.waitForWindow("Information");
    first.controls.waitFor(
        "Bilden har ändrats från en annan arbetsstation!\n\nDär har ändrats: kategorierna.\n\n"
        "Ingenting sparades. Spara dina ändringar som en ny bild med \"Spara ny\", eller läs in "
        "bilden igen.");
    first.leave("Information", "OK");
    first.program.waitForWindow("Fråga");
    first.controls.waitFor(
        "Vill du läsa in bilden som den är sparad nu?\n\nDina ändringar går då förlorade.");
    // Declining to reload is what keeps the Panorama tick for the save as a new picture.
    first.leave("Fråga", "Nej");
    first.program.waitForWindow("Information");
    first.leave("Information", "OK");
    EXPECT_THAT(categoriesOf(1), ElementsAre("Bitewing", "Apikal"))
        << "the second workstation's choice stays";

    first.program.waitForWindow(kEditor);
    first.controls.click("Spara ny");
    // The row is written by another process, so the query is repeated until picture 2 turns up.
    first.program.await("the new picture", [&] { return !categoriesOf(2).isEmpty(); });
    // Bitewing comes from the picture as first loaded and Panorama from the tick made here. Apikal
    // is absent, since the other workstation's change was never read in.
    EXPECT_THAT(categoriesOf(2), ElementsAre("Bitewing", "Panorama"));
    EXPECT_THAT(categoriesOf(1), ElementsAre("Bitewing", "Apikal"));
}

} // namespace
} // namespace orvand
