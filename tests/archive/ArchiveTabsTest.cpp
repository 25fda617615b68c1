/*
 * Opens patients in the archive and checks which tabs it lists, what each tab counts and what the
 * grid shows. A test usually puts rows and settings in the database through db, opens the patient
 * with open() and then compares the archive's own figures with the grid or with direct queries.
 * Rows and settings must be in place before open() or a reload, since that is when the tabs are
 * built. Answers to dialogs are queued in prompts ahead of the call that asks. EndlessFetch takes
 * the place of the DICOM sources, so that a running fetch can be observed without a server.
 */
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/tabs/TabColors.h"
#include "archive/tabs/TabProviders.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/util/FileSearch.h"
#include "imaging/pack/KeptOriginal.h"
#include "records/store/PictureCatalog.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Two modality tabs, whose fetch never ends by itself.
struct EndlessFetch : DicomTabProvider {
    bool reloadSources() override { return true; }
    std::vector<ArchiveTab> CreateDicomTabs(const ActivePatient&) override
    {
        return {{.kind = TabKind::DicomModality, .name = "IO", .pictures = 1},
                {.kind = TabKind::DicomModality, .name = "PX", .pictures = 1}};
    }
    // The flag goes up here and comes down in AbortDicomFetch alone. leaveTab does not touch it,
    // so a test that finds it lowered knows that the archive really asked for the abort.
    void showTab(const ArchiveTab&, const ActivePatient&, ThumbnailGrid&) override { running = true; }
    void leaveTab() override {}
    bool IsDicomFetchRunning() const override { return running; }
    void AbortDicomFetch() override { running = false; }
    void LoadDicomIconImage(const ActivePatient&, const QString&, std::function<void(const QImage&)>) override
    {
    }

    bool running = false;
};

class ArchiveTabsTest : public ArchiveFixture {
protected:
    // Names of the visible tabs in the archive's order. A star marks those on the DICOM side,
    // which is how a grouping that appears on both sides can be told apart, as "Status" and
    // "Status*".
    QStringList visibleTabs() const
    {
        QStringList names;
        for (const ArchiveTab& tab : archive.tabs())
            if (tab.visible)
                names << tab.name + (tab.dicomSide ? "*" : "");
        return names;
    }

    // The id must be unique within a test. Further columns go in through more, as KLINIKNR does
    // below.
    void addGrouping(int id, const QString& name, const Params& more = {})
    {
        db.insert("PATBILDGRUPPERING",
                  Params{{"PATBILDGRUPPERING_IX", id}, {"GRUPPNAMN", name}, {"FLIKNR", -1}} + more);
    }

    // The assertion sits in a helper, so a failure leaves just this method and the test goes on.
    // The lines after a failed open() then report failures of their own.
    void open() { ASSERT_TRUE(archive.updateActivePatient(patient, false)); }
};

TEST_F(ArchiveTabsTest, TabsComeInOrderAndGroupingsTwiceWithImageSources)
{
    SetCounterSetting("SYNLIGAARKIVFLIKAR", "2", -1);
    SetCounterSetting("SYNLIGAARKIVFLIKAR", "7", -1);
    addGrouping(4, "Status");
    // This grouping carries a KLINIKNR of 99 and is expected in neither list below.
    addGrouping(5, "Annan klinik", {{"KLINIKNR", 99}});
    archive.setDicomTabs(std::make_unique<EndlessFetch>());
    open();
    EXPECT_THAT(visibleTabs(), ElementsAre("Bilder", "Intraorala", "Röntgen", "Övriga", "Filkopplingar",
                                           "Status", "IO*", "PX*", "Status*"));
    // The flag takes effect on a reload, without opening the patient again. The plain tabs go, and
    // of the grouping's two places the starred one is left.
    context.startup.useOnlyDicom = true;
    archive.reloadPictures();
    EXPECT_THAT(visibleTabs(), ElementsAre("IO*", "PX*", "Status*"));
}

TEST_F(ArchiveTabsTest, CountsAndListsAgreeAlsoForRowsWithoutATab)
{
    storePicture();
    storePicture();
    storePicture(5);
    storeVideo();
    // Rows whose BILDFLIK is NULL belong to the first tab. Count and list must both treat NULL as
    // 0, or the tab would promise another number than it shows.
    db.execute("UPDATE PATBILDER SET BILDFLIK = NULL WHERE LOPNR = 1");
    db.execute("UPDATE PATVIDEOS SET BILDFLIK = NULL");
    open();
    EXPECT_EQ(archive.tabs()[0].pictures, 2);
    EXPECT_EQ(archive.tabs()[0].videos, 1);
    // The leading 1 is the video and the last one is the picture: videos have a numbering of their
    // own, so a number alone does not identify a thumbnail.
    EXPECT_THAT(shownNumbers(), ElementsAre(1, 2, 1));
    EXPECT_EQ(grid.items()[0].kind, ThumbnailKind::Video);

    auto& bar = child<ArchiveTabBar>(*archive.panel(), "archiveTabs");
    // A real click on the bar, not selectTab(), so the way from the widget to the archive is
    // covered too. The third picture was stored on tab 5.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(5).center());
    EXPECT_THAT(shownNumbers(), ElementsAre(3));
    // In a narrow bar the tabs wrap onto further rows, so it must ask for more than twice the
    // height of a wide one.
    EXPECT_GT(bar.heightForWidth(250), 2 * bar.heightForWidth(2000));
}

TEST_F(ArchiveTabsTest, CountsTotalAndListingAgreeWithThePlainStatements)
{
    // Rows that a plain reading and a faster one might tell apart: a picture with rows on two tabs,
    // rows without a tab, equal and missing dates, and categories whose dates differ.
    db.execute(R"(
        INSERT INTO PATBILDER (PATIENTNR, LOPNR, KATEGORI, BILDKATALOG, BILDNAMN, BILDFLIK, DATUM)
        VALUES (:patient, 1, 1, 1, 'a.jpg', NULL, '2024-05-01'), (:patient, 2, 1, 1, 'b.jpg', 0, '2024-05-01'),
               (:patient, 3, 1, 1, 'c.jpg', 0, NULL), (:patient, 4, 1, 1, 'd.jpg', 0, '2024-05-03'),
               (:patient, 4, 2, 1, 'd.jpg', 0, '2023-01-01'), (:patient, 5, 1, 1, 'e.jpg', 0, '2024-05-02'),
               (:patient, 5, 2, 1, 'e.jpg', 3, '2024-05-02'), (:patient, 6, 1, 1, 'f.jpg', 3, NULL),
               (:patient, 7, 1, 1, 'g.jpg', 2, '2024-05-02'))",
               {{"patient", patient}});
    storeVideo();
    // Refreshes the planner's statistics after the bulk insert, so that its choice of plan rests
    // on the rows that are there now.
    db.execute("ANALYZE PATBILDER");
    open();
    // Counts distinct LOPNR, because a picture has one row for each of its categories.
    const auto plainCount = [&](const QString& narrowing, const Params& more = {}) {
        return db.integer("SELECT COUNT(DISTINCT LOPNR) FROM PATBILDER WHERE PATIENTNR = :patient" +
                              narrowing,
                          Params{{"patient", patient}} + more);
    };
    // Nine rows make seven pictures, since 4 and 5 have two rows each. The tabs add up to eight: 5
    // on tab 0, 1 on tab 2 and 2 on tab 3, because picture 5 has a row on both 0 and 3. The total
    // can therefore not be had by adding up the tabs.
    EXPECT_EQ(plainCount({}), 7);
    EXPECT_THAT(auditLog(), testing::Contains(QString("Valt pat|%1|Antal bilder: 7").arg(patient)));
    EXPECT_EQ(archive.tabs()[0].videos, 1);

    // With the planner kept from sorting, the listing is read in the order of its index.
    db.execute("SET enable_sort = off");
    // Both settings last for the session of db, which the catalog below reads through. The archive
    // was opened before them and made its counts under the ordinary plan.
    db.execute("SET enable_seqscan = off");
    PictureCatalog catalog(db);
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(archive.tabs()[tab].pictures,
                  plainCount(" AND COALESCE(BILDFLIK, 0) = :tab", {{"tab", tab}}));
        QList<int> plain;
        for (const StoredPicture& picture : catalog.pictures(patient, tab))
            plain << picture.id.number;
        // Without a limit, the listing must equal the full reading. Limits of 1 and 3 cut the five
        // pictures of tab 0, while 3 is more than tab 3 holds, and tabs 1 and 4 are empty.
        for (const std::optional<int> atMost : {std::optional<int>(), std::optional(1), std::optional(3)}) {
            QList<int> listed;
            for (const ListedPicture& picture : catalog.listing(patient, tab, atMost))
                listed << picture.id.number;
            EXPECT_EQ(listed, atMost ? plain.mid(0, listed.size()) : plain);
            // The comparison above uses the listing's own length, so an empty listing would pass
            // it. This line pins the length: on tab 3, with a limit of 3 and two pictures, it is
            // 2.
            EXPECT_EQ(listed.size(), atMost ? std::min(*atMost, int(plain.size())) : plain.size());
        }
    }
}

TEST_F(ArchiveTabsTest, ALongTabIsCompletedInOrderAndNeverWithTheFormerPatientsPictures)
{
    // 300 pictures with two categories each give 600 rows. A listing that did not merge the
    // categories would show every number twice.
    db.execute("INSERT INTO PATBILDER (PATIENTNR, LOPNR, KATEGORI, BILDKATALOG, BILDNAMN) "
               "SELECT :patient, N, K, 1, 'x.jpg' FROM generate_series(1, 300) N, generate_series(1, 2) K",
               {{"patient", patient}});
    QList<int> expected;
    for (int number = 300; number >= 1; --number)
        expected << number;
    open();
    // The tab may fill in stages after the patient has opened, so the full list is waited for.
    EXPECT_TRUE(eventually([&] { return shownNumbers() == expected; }));

    open();
    addRed();
    // There is no wait here: once addRed() returns, the rest of the tab must be in place and the
    // new thumbnail, which has number 0, must come after it. Note that << also changes expected
    // itself.
    EXPECT_EQ(shownNumbers(), expected << 0);

    open();
    // The next patient is opened right after the first, while the long tab may still be filling.
    archive.updateActivePatient(addPatient("Bo", "Ek"), false);
    // Gives a late batch time to arrive. Without the pause the check would pass before a wrong
    // picture could show up.
    QTest::qWait(150);
    EXPECT_THAT(shownNumbers(), IsEmpty());
}

TEST_F(ArchiveTabsTest, TheTempTabOpensOnAPatientChangeOnly)
{
    SetCounterSetting("ARKIVFLIKAR", "Temporärt", 6);
    context.startup.BytTillTempFlikVidByteAvPatient = true;
    open();
    EXPECT_EQ(archive.activeTabIndex(), 6);
    archive.selectTab(1);
    // A reload keeps the same patient, so the jump to tab 6 must not be repeated and the user's
    // choice of tab 1 stands.
    archive.reloadPictures();
    EXPECT_EQ(archive.activeTabIndex(), 1);
}

TEST_F(ArchiveTabsTest, ARunningFetchIsStoppedOnlyWithConsentAndHiddenModalitiesAreNotFetched)
{
    db.execute("DELETE FROM DICOMMODALITIES");
    // PX is the one modality left in the table, and it is set to be hidden. Tab 6 can therefore be
    // fetched, while tab 7 brings the message about hidden pictures.
    db.insert("DICOMMODALITIES", {{"LOPNR", 1}, {"MODALITY", "PX"}, {"ALWAYSHIDE", true}});
    archive.setDicomTabs(std::make_unique<EndlessFetch>());
    open();
    archive.selectTab(6);
    prompts.answer(Answer::No);
    // With No the fetch goes on and the patient stays.
    EXPECT_FALSE(archive.CanLeavePatient());
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(archive.selectTab(7));
    EXPECT_TRUE(prompts.shown("Denna fliken innehåller bilder som är dolda!"));
    // One check for two things: the fetch of tab 6 was aborted, and none was begun for tab 7, as
    // showTab() would have raised the flag again.
    EXPECT_FALSE(archive.IsDicomFetchRunning());
}

TEST_F(ArchiveTabsTest, AMissingFileComesBackFromItsOriginalOrShowsAsMissing)
{
    const SavedPicture kept = storePicture(), lost = storePicture(), homeless = storePicture();
    // The original must be packed while the picture's file still exists, before the removals
    // below. It is what sets kept apart from lost.
    ASSERT_TRUE(PackFile(kept.path, writePlainPicture(dataFolder + "original.bmp"), false));
    QFile::remove(kept.path);
    QFile::remove(lost.path);
    // This file stays on disk, but its row now names catalogue 77, so the picture is reported
    // missing by way of its folder.
    db.execute("UPDATE PATBILDER SET BILDKATALOG = 77 WHERE LOPNR = :nr", {{"nr", homeless.id.number}});
    open();
    ASSERT_TRUE(eventually([&] { return grid.isSettled(); }));
    // The restored file gets a name ending in _1.bmp and not its old one. The database row has to
    // follow, which the next line checks by reading the path afresh.
    EXPECT_TRUE(thumbnailOf(kept.id).FileName.endsWith("_1.bmp"));
    EXPECT_TRUE(QFile::exists(PictureCatalog(db).picture(kept.id)->path));
    EXPECT_EQ(thumbnailOf(lost.id).hint, "Fil saknas: " + lost.path);
    EXPECT_TRUE(thumbnailOf(homeless.id).hint.startsWith("Fil saknas: "));
    // A missing file is told by the thumbnail's hint and must not interrupt the user with a
    // dialog.
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(ArchiveTabsTest, APlainDragParksAThumbnailAndStoresNothing)
{
    const SavedPicture picture = storePicture();
    storePicture(2);
    open();
    // The same drag is refused when the third argument is true and accepted on the next line,
    // where it is left out.
    EXPECT_FALSE(dropOnTab(thumbnailOf(picture.id), 2, true));
    ASSERT_TRUE(dropOnTab(thumbnailOf(picture.id), 1));
    EXPECT_THAT(shownNumbers(), IsEmpty());
    // Leaves tab 1 and comes back to it, which shows that the parked thumbnail outlives a refill
    // of the grid.
    for (const int tab : {1, 2, 1})
        archive.selectTab(tab);
    EXPECT_THAT(shownNumbers(), ElementsAre(1));
    // A parked thumbnail makes the tab's count -1, and undo brings it back to 0. The row in the
    // database stays on tab 0 throughout, since nothing is stored.
    EXPECT_EQ(archive.tabs()[1].pictures, -1);
    EXPECT_EQ(PictureCatalog(db).picture(picture.id)->tab, 0);
    EXPECT_FALSE(dropOnTab(addRed(), 3));

    archive.undo();
    // The parked picture has left the tab. The 0 is the thumbnail from addRed(), which could not
    // be dragged and which undo keeps.
    EXPECT_THAT(shownNumbers(), ElementsAre(0));
    EXPECT_EQ(archive.tabs()[1].pictures, 0);
}

TEST_F(ArchiveTabsTest, UndoSweepsTheFetchedDicomCopiesButNotTheFileOfANewPictureThatItKeeps)
{
    open();
    const QString kept = GetTempDirectory() + "new.dcm", fetched = GetTempDirectory() + "fetched.dcm";
    // QFile::copy does not overwrite and returns false if the target exists, so a file left by an
    // earlier run is accepted as well.
    for (const QString& path : {kept, fetched})
        ASSERT_TRUE(QFile::copy(writePlainPicture(scratchFolder() + "/new.png"), path) ||
                    QFile::exists(path));
    // One of the two copies gets a thumbnail marked as new. That is the whole difference between
    // them, and it decides which file undo leaves.
    archive.addThumbnail({.marker = Marker::New, .FileName = kept, .PatientNr = archive.patientNr()});

    archive.undo();
    ASSERT_EQ(grid.items().size(), 1u);
    EXPECT_EQ(grid.items()[0].FileName, kept);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(fetched));
}

TEST_F(ArchiveTabsTest, TheXrayTabHasItsOwnColourAndTheOthersShareOne)
{
    open();
    const QColor surround = grid.background();
    // The colour is queued before the click, because the menu item asks for it at once. The tab is
    // selected first, since the choice applies to the active one.
    const auto choose = [&](int tab, const QColor& color) {
        archive.selectTab(tab);
        prompts.chooseColor(color);
        click(menuOf({}), "miChooseFlikBKGColor");
    };
    choose(1, QColor(0x12, 0x34, 0x56));
    archive.selectTab(3);
    // Tab 3 does not take up the colour chosen on tab 1. It keeps the surrounding one until it
    // gets its own.
    EXPECT_EQ(grid.background(), surround);
    choose(3, QColor(0, 0, 128));
    // Colours are stored with blue first and red last, so 12 34 56 becomes $00563412. A colour
    // with a known name, such as navy, is stored by that name.
    EXPECT_EQ(ReadSetting("TabsheetBKGColor", "DefaultColor"), "$00563412");
    EXPECT_EQ(ReadSetting("TabsheetBKGColor", "0"), "clNavy");
    archive.selectTab(0);
    // Tab 0 was never given a colour itself and shows the one chosen on tab 1.
    EXPECT_EQ(grid.background(), QColor(0x12, 0x34, 0x56));
    // Red is the lowest byte, so a plain 255 is pure red. A name without a fixed colour gives an
    // invalid QColor.
    EXPECT_EQ(StringToColor("255"), QColor(Qt::red));
    EXPECT_FALSE(StringToColor("clBtnFace").isValid());
}

} // namespace
} // namespace orvand
