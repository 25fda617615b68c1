/*
 * Fills the DICOM tabs from a folder and from a server, and checks counts, order, late answers and
 * cancelling. The fixture puts two objects of one patient in the folder and hands a DicomTabs to
 * the archive; tests add a server when they need a third. Opening a patient returns before the
 * servers have answered, so their counts and pictures are waited for with eventually(). A fetch is
 * taken to be running as long as its status window exists.
 */
#include "archive/dicomtabs/DicomTabs.h"
#include "archive/visits/VisitSlot.h"
#include "records/manager/TDicomImageManager.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/PanelActions.h"
#include "support/platform/Testing.h"
#include "support/records/DicomSite.h"

namespace orvand {
namespace {

class DicomTabsTest : public ArchiveFixture {
protected:
    DicomTabsTest()
    {
        // Keeps the IO tab in the list for a patient without IO pictures too, so that ioTab()
        // finds it before any server has answered.
        db.execute("UPDATE DICOMMODALITIES SET ALWAYSVISIBLE = 'T' WHERE MODALITY = 'IO'");
        archive.setDicomTabs(std::make_unique<DicomTabs>(manager));
        // The dates 2020 and 2022 leave room for the server's object of 2021 between them. An
        // order by source instead of by date would show.
        for (const TestObject& object :
             {TestObject{.date = "20200101"}, TestObject{.instance = 2, .date = "20220101"}})
            object.save(dicomFolder + object.patientId + '/' + object.uid());
    }

    // Looked up anew on each call, since the list grows when a server reports more. Without an IO
    // tab the result is one past the last index.
    int ioTab() const
    {
        return int(std::ranges::find(archive.tabs(), "IO", &ArchiveTab::name) - archive.tabs().begin());
    }

    // Null when no fetch has its window open.
    QDialog* statusWindow() const { return grid.window()->findChild<QDialog*>("frmStatusDICOM"); }
    // Also true at once if no fetch was ever begun, so a test that must see one running has to
    // check that separately.
    [[nodiscard]] bool fetchEnds() const
    {
        return eventually([this] { return !statusWindow(); });
    }

    std::shared_ptr<TDicomImageManager> manager = std::make_shared<TDicomImageManager>(context);
    // Has the same id as the test objects, which ties them to this patient. The members are
    // initialised before the constructor's body runs, so the manager is ready when it is handed on
    // there.
    const int owner = addPatient("Åsa", "Öberg", TestObject().patientId);
};

TEST_F(DicomTabsTest, FillsFromEverySourceNewestFirstAndSurvivesAServerThatIsDown)
{
    OrthancServer server;
    server.store(*TestObject{.instance = 3, .date = "20210101"}.make());
    // The tab counts three objects against a MAXMOVEITEMS of 2, so the fetch asks whether to get
    // them all.
    addDicomServer(db, server, {{"IFMAXMOVE", true}, {"MAXMOVEITEMS", 2}});
    // These two rows make the oldest object a prognosis. Both refer to it by -1, as it has no
    // number in the archive, and its UID links them to the file.
    db.insert("DICOMBILDER", {{"PATIENTNR", owner}, {"LOPNR", -1}, {"SOPINSTANCEUID", TestObject().uid()}});
    db.insert("PATANALYSER", {{"PATIENTNR", owner}, {"BILDNR", -1}, {"ISPROGNOS", "B"}});

    ASSERT_TRUE(archive.updateActivePatient(owner, false));
    // Two from the folder and one from the server. The server's share arrives after opening, so
    // the sum is waited for.
    ASSERT_TRUE(eventually([this] { return archive.tabs().at(ioTab()).pictures == 3; }));
    // Queued before the tab is selected, because the question comes during the fetch.
    prompts.answer(Answer::Yes);
    archive.selectTab(ioTab());
    EXPECT_TRUE(archive.IsDicomFetchRunning());
    ASSERT_TRUE(fetchEnds());
    EXPECT_TRUE(prompts.shown("Hämta alla bilder ändå?"));
    ASSERT_EQ(grid.items().size(), 3u);
    // Newest first: 2022 from the folder, 2021 from the server and 2020 from the folder.
    EXPECT_EQ(grid.items()[1].sopInstanceUid(), "1.2.3.1.1.3");
    EXPECT_EQ(grid.items()[1].icon, TestObject{.instance = 3}.picture());
    EXPECT_EQ(grid.items()[1].marker, Marker::None);
    EXPECT_EQ(grid.items()[2].marker, Marker::Prognosis);

    server.stop();
    // Leaving the tab and coming back starts a new fetch, now without the server. The two objects
    // of the folder still show, and the failure is told in a message.
    archive.selectTab(0);
    archive.selectTab(ioTab());
    ASSERT_TRUE(fetchEnds());
    EXPECT_EQ(grid.items().size(), 2u);
    EXPECT_TRUE(
        prompts.lastText().startsWith("Det gick inte att ansluta till DICOM-servern: 127.0.0.1 - ARCHIVE"));
}

TEST_F(DicomTabsTest, ServersAreCountedAfterThePatientHasOpenedAndOnlyForHer)
{
    OrthancServer server;
    const TestObject object{.patientId = "19500505-5555", .instance = 7};
    server.store(*object.make());
    addDicomServer(db, server);
    const int other = addPatient("Bo", "Ek", object.patientId);

    ASSERT_TRUE(archive.updateActivePatient(other, false));
    // Taken right after opening, as the number of tabs before the server's answer. The answer adds
    // exactly one.
    const std::size_t tabsAtOnce = archive.tabs().size();
    EXPECT_EQ(archive.tabs().at(ioTab()).pictures, 0);
    archive.selectTab(ioTab());
    ASSERT_TRUE(eventually([this] { return grid.items().size() == 1; }));
    EXPECT_EQ(archive.activeTab()->pictures, 1);
    ASSERT_EQ(archive.tabs().size(), tabsAtOnce + 1);

    // A tab that only the server knows of stays the shown one over a rebuild.
    archive.selectTab(ioTab() + 1);
    archive.reloadPictures();
    EXPECT_EQ(archive.activeTab()->name, "PatientID - " + object.patientId);

    // That rebuild's count is still under way. The warning is the last thing the next patient's brings.
    db.execute("UPDATE DICOMSERVERS SET SERVERPORT = 1");
    // Leaving a tab during a fetch asks for consent. The abort comes first so that no question
    // gets in the way.
    archive.AbortDicomFetch();
    archive.selectTab(0);
    ASSERT_TRUE(archive.updateActivePatient(patient, false));
    ASSERT_TRUE(eventually([this] { return prompts.shown("Det gick inte att ansluta till DICOM-servern"); }));
    // The extra tab belonged to the former patient. Had her late count been taken up, it would be
    // back and the IO tab would not read 0.
    EXPECT_EQ(archive.tabs().size(), tabsAtOnce);
    EXPECT_EQ(archive.tabs().at(ioTab()).pictures, 0);
}

TEST_F(DicomTabsTest, AVisitPictureArrivesAfterThePatientHasOpenedAndOnlyForHer)
{
    const auto& slot = dynamic_cast<VisitSlot&>(child<QWidget>(*archive.panel(), "visitSlot1"));
    // Must name the same visit and place as visitSlot1 above, or the slot would stay empty.
    PictureStore(context).setVisitPicture(owner, 0, 1, TestObject().uid());

    ASSERT_TRUE(archive.updateActivePatient(owner, false));
    // Opening does not wait for the picture, so the slot is still empty here.
    EXPECT_TRUE(slot.picture().isNull());
    ASSERT_TRUE(eventually([&] { return slot.picture() == TestObject().picture(); }));

    // Asks for the owner's picture again just before the switch, so that it may arrive when
    // another patient is shown. The pause below gives it time to do so.
    archive.reloadPictures(true);
    ASSERT_TRUE(archive.updateActivePatient(patient, false));
    QTest::qWait(300);
    EXPECT_TRUE(slot.picture().isNull());
}

TEST_F(DicomTabsTest, ACancelledFetchLeavesNoThumbnail)
{
    ASSERT_TRUE(archive.updateActivePatient(owner, false));
    archive.selectTab(ioTab());
    // Escape must not close the window or end the fetch. The button does.
    QTest::keyClick(statusWindow(), Qt::Key_Escape);
    EXPECT_TRUE(archive.IsDicomFetchRunning());
    click(*statusWindow(), "cancelButton");
    EXPECT_FALSE(archive.IsDicomFetchRunning());
    ASSERT_TRUE(fetchEnds());
    EXPECT_TRUE(grid.items().empty());

    archive.selectTab(0);
    archive.selectTab(ioTab());
    // Changing patient during a fetch asks first. Yes aborts it, and the other patient's IO tab
    // stays empty.
    prompts.answer(Answer::Yes);
    ASSERT_TRUE(archive.switchToPatient(patient));
    archive.selectTab(ioTab());
    ASSERT_TRUE(fetchEnds());
    EXPECT_TRUE(grid.items().empty());
    // One question in all: the cancel button is consent in itself and does not ask again.
    EXPECT_THAT(prompts.texts(), testing::ElementsAre("Avbryta bildhämtningen?"));
}

TEST_F(DicomTabsTest, AfterASaveTheTabShowsAsManyObjectsAsItCounts)
{
    hideEditorToolWindows();
    archive.hooks().createEditor = [this](std::shared_ptr<UlvImageData> record) {
        auto* editor = new TBildEditorForm3(*manager);
        editor->SetImage(std::move(record));
        return editor;
    };
    // The handler is in place before the editor opens. The uid must be on the tab, since the
    // search result is used as found.
    const auto save = [this](const QString& uid) {
        const OnNextDialog saving([](QDialog& editor) {
            tickCategory(editor, 1);
            click(editor, "btnSave");
        });
        archive.openThumbnail(std::ranges::find(grid.items(), uid, &Thumbnail::sopInstanceUid)->id);
    };
    const auto shownUids = [this] {
        QStringList uids;
        for (const Thumbnail& item : grid.items())
            uids << item.sopInstanceUid();
        return uids;
    };
    const TestObject onServer{.instance = 3, .date = "20210101"};
    OrthancServer server;
    server.store(*onServer.make());
    addDicomServer(db, server);
    ASSERT_TRUE(archive.updateActivePatient(owner, false));
    ASSERT_TRUE(eventually([this] { return archive.tabs().at(ioTab()).pictures == 3; }));
    archive.selectTab(ioTab());
    ASSERT_TRUE(fetchEnds());

    // Stored where it came from, the object keeps its place.
    save(TestObject().uid());
    // The saved file replaces the one in the folder, so the sources still hold three objects.
    EXPECT_EQ(archive.activeTab()->pictures, 3);
    EXPECT_EQ(shownUids(), (QStringList{"1.2.3.1.1.2", onServer.uid(), TestObject().uid()}));

    // Stored to the folder, it is in both sources now.
    save(onServer.uid());
    // The tab is filled again after this save, so its end is awaited before counting.
    ASSERT_TRUE(fetchEnds());
    // The sources are added up without merging equal UIDs: three in the folder and one on the
    // server make 4. The list shows the object twice to match.
    EXPECT_EQ(archive.activeTab()->pictures, 4);
    EXPECT_EQ(shownUids(), (QStringList{"1.2.3.1.1.2", onServer.uid(), onServer.uid(), TestObject().uid()}));
}

} // namespace
} // namespace orvand
