/*
 * Drives the archive panel against the test database and checks what is left on screen, in the
 * audit log and in the tables when a patient is opened, refused, left or restored. Tests go in
 * through calls such as switchToPatient and updateActivePatient or through the buttons, and read
 * the result from the grid, the tab counts, the caption and the recorded prompts. Answers are
 * queued in prompts before the call that asks for them, and hooks take the place of dialogs.
 * Changes made on hostDb stay uncommitted until the archive saves them, while db is used to see
 * what has been stored.
 */
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/visits/VisitSlot.h"
#include "core/patients/PatientLock.h"
#include "core/patients/WarningNote.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"

#include <QSignalSpy>

namespace orvand {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds a second patient beside the fixture's own, so that a test can see whether anything of the
// one turns up while the other is open.
class OpeningPatients : public ArchiveFixture {
protected:
    OpeningPatients()
    {
        // The hook reads choice when it is called, not when it is set, so a test can change the
        // outcome between two searches. The argument is ignored here.
        archive.hooks().findPatient = [this](bool) {
            ++searches;
            return choice;
        };
    }

    // Looks at four places that are filled separately: the patient, the grid, the count of the
    // first tab and the first visit slot. The last three prove something only if a patient with
    // pictures was open before, which is why the callers begin with openWithPictures.
    void expectNobodyOpen()
    {
        EXPECT_FALSE(archive.patient());
        EXPECT_THAT(grid.items(), IsEmpty());
        EXPECT_EQ(archive.tabs()[0].pictures, 0);
        EXPECT_TRUE(
            dynamic_cast<VisitSlot&>(child<QWidget>(*archive.panel(), "visitSlot1")).picture().isNull());
    }

    // The stored picture also becomes a visit picture, so that both the grid and a visit slot have
    // something to lose when the patient is closed. A failed ASSERT in here returns from this
    // helper only; the calling test runs on.
    void openWithPictures()
    {
        PictureStore(context).setVisitPicture(patient, 0, 1, storePicture().path);
        ASSERT_TRUE(archive.updateActivePatient(patient, true));
    }

    // The birthday is counted back from today, so the age is 40 on whatever day the test runs, and
    // it differs from the age that the 1950 number would give. The ampersand in the name is there
    // for the menu text.
    const int other =
        addPatient("Bo", "Ek & Co", "19500101-1234", {{"FODELSEDAG", QDate::currentDate().addYears(-40)}});
    // Left at its default, the search ends without anybody chosen.
    PatientChoice choice;
    int searches = 0;
};

TEST_F(OpeningPatients, ShowsOnlyHerPicturesAndTellsEverybody)
{
    QList<TUlvmessageTyp> told;
    // Replaces the host with one that records the type of each message and reports success.
    context.host = HostNotifier(
        [&](TSiteIDType, const TUlvMsg& message) {
            told << message.msgtyp;
            return true;
        },
        nullptr);
    openWithPictures();
    storePicture(0, Qt::red, other);
    storePicture(1, Qt::red, other);
    // The first opening has told the host as well; its messages must not be counted with those of
    // the switch.
    told.clear();

    const QSignalSpy captions(&archive, &Archive::captionChanged);
    ASSERT_TRUE(archive.switchToPatient(other));
    // Two pictures were stored for this patient, on tabs 0 and 1. The grid holds the one on the
    // open tab, while the audit line further down counts both.
    ASSERT_EQ(grid.items().size(), 1u);
    EXPECT_EQ(grid.items()[0].PatientNr, other);
    EXPECT_TRUE(
        captions.last()[0].toString().contains("   patient: Bo Ek & Co 19500101-1234  40 år  klinik: "));
    EXPECT_THAT(auditLog(), Contains(QString("Valt pat|%1|Antal bilder: 2").arg(other)));
    EXPECT_THAT(told, ElementsAre(TUlvmessageTyp::mtUpdateFlikar, TUlvmessageTyp::mtSetAktivFlik,
                                  TUlvmessageTyp::mtSetPatientnr));

    // A single ampersand in the text of a QAction marks a shortcut key and is not shown, so the
    // name must have it doubled.
    EXPECT_EQ(archive.actions().recentPatients[0]->text(), "Bo Ek && Co");
    // The newest patient stands first, so entry 1 is the one who was open before the switch.
    archive.actions().recentPatients[1]->trigger();
    EXPECT_EQ(archive.patientNr(), patient);
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(OpeningPatients, HerCountsAreFreshAtEachOpeningAlsoWhenNoFurtherConnectionIsTaken)
{
    // Counts the client sessions that the server has on this database, so a connection opened
    // behind the scenes shows up as a higher number.
    const auto connections = [&] {
        return db.integer("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                          "AND backend_type = 'client backend'");
    };
    storePicture(0);
    storePicture(1);
    const int before = connections();

    // The counts are read here when the server takes no other connection.
    database.allowConnections(false);
    ASSERT_TRUE(archive.switchToPatient(patient));
    // Must be allowed again before the next part, which expects the archive to open one more
    // connection.
    database.allowConnections(true);
    EXPECT_EQ(connections(), before);
    EXPECT_THAT(auditLog(), Contains(QString("Valt pat|%1|Antal bilder: 2").arg(patient)));
    EXPECT_EQ(archive.tabs()[0].pictures, 1);

    // Then on another, which must not give back a count from an opening before.
    storePicture(0);
    ASSERT_TRUE(archive.switchToPatient(other));
    storePicture(0);
    ASSERT_TRUE(archive.switchToPatient(patient));
    // Two openings have taken place since connections were allowed, yet there is just one more
    // connection: it is kept and used again.
    EXPECT_EQ(connections(), before + 1);
    // Two pictures from the start, one stored before the other patient was opened and one while
    // that patient was open, make 4. Three of them are on tab 0 and one is on tab 1. A count kept
    // from the first opening would still say 2.
    EXPECT_THAT(auditLog(), Contains(QString("Valt pat|%1|Antal bilder: 4").arg(patient)));
    EXPECT_EQ(archive.tabs()[0].pictures, 3);
    EXPECT_EQ(archive.tabs()[1].pictures, 1);

    // Nor one taken before a notice that stayed up while a picture of hers was stored.
    archive.hooks().showGreeting = [&](const ActivePatient&) { storePicture(1, Qt::red, other); };
    // The greeting is shown because the second argument is true. The hook stores the patient's
    // first picture at that moment, so a count read before the greeting and not renewed would be 0
    // instead of 1.
    ASSERT_TRUE(archive.updateActivePatient(other, true));
    EXPECT_THAT(auditLog(), Contains(QString("Valt pat|%1|Antal bilder: 1").arg(other)));
    EXPECT_EQ(archive.tabs()[1].pictures, 1);
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(OpeningPatients, LooksUpOnlyAnUnambiguousNumber)
{
    // Shares the beginning 19500101-12 with the other number, which makes that part of a number
    // match two patients.
    addPatient("Bo", "Alm", "19500101-1299");
    // The number is found although it is given without the hyphen that it is stored with.
    EXPECT_EQ(archive.OpenPatient("pnr=195001011234"), other);
    EXPECT_EQ(archive.OpenPatient("19500101-12"), 0);
    EXPECT_EQ(archive.OpenPatient(""), 0);
    // One text for each of the two failing calls, in order: the partial number finds two patients,
    // and the empty one finds nobody. The successful lookup says nothing.
    EXPECT_THAT(prompts.texts(),
                ElementsAre("Det finns 2 pat med sökt persnr", "Patienten finns ej i Orvand"));
    // OpenPatient hands back a number; it does not open the patient in the panel.
    EXPECT_FALSE(archive.patient());
}

TEST_F(OpeningPatients, DecliningToUnlockLeavesNobodyOpen)
{
    QString caption;
    QObject::connect(&archive, &Archive::captionChanged, [&](const QString& text) { caption = text; });
    openWithPictures();
    ASSERT_TRUE(caption.contains("patient: Karin"));
    storePicture(0, Qt::red, other);
    lockPatient(other);
    QStringList captionsWhileAsked;
    // Runs while a message is up, which catches a caption that still names a patient during the
    // question even if it is cleared afterwards.
    prompts.whileShown = [&](const MessagePrompt&) { captionsWhileAsked << caption; };
    prompts.answer(Answer::No);
    EXPECT_FALSE(archive.switchToPatient(other));
    expectNobodyOpen();
    // Without this the loop below could pass with no caption taken during a question.
    ASSERT_FALSE(captionsWhileAsked.isEmpty());
    for (const QString& shown : captionsWhileAsked + QStringList{caption})
        EXPECT_FALSE(shown.contains("patient:")) << shown.toStdString();
    // After the refusal the user is offered the patient search, once.
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(auditLog().last().startsWith(QString("PATLOCKED|%1|Försök att öppna").arg(other)));
    // A patient who was never opened must not head the list of recent patients.
    EXPECT_NE(archive.actions().recentPatients[0]->data(), other);
}

TEST_F(OpeningPatients, AFailedOrMissingLoadLeavesNobodyOpen)
{
    openWithPictures();
    EXPECT_FALSE(archive.updateActivePatient(987654, true));
    EXPECT_TRUE(prompts.shown("Det finns ingen patient med patientnr 987654!"));
    expectNobodyOpen();

    // Opens somebody again, so that the second failure also has a patient, pictures and a visit
    // slot to clear away.
    ASSERT_TRUE(archive.updateActivePatient(patient, true));
    lockPatient(other);
    // With this table gone, opening the locked patient fails on a database error and not on an
    // answer from the user. The expected message names Kunder, not the table that is missing.
    db.execute("DROP TABLE UNLOCKEDKLINIKER");
    EXPECT_FALSE(archive.updateActivePatient(other, true));
    EXPECT_TRUE(prompts.shown("Det gick inte att öppna tabellen Kunder!"));
    expectNobodyOpen();
}

TEST_F(OpeningPatients, UnlockingIsCheckedAgainAndLeavesANotice)
{
    lockPatient(other);
    const QDate lastDay = QDate::currentDate().addDays(3);
    int attempts = 0;
    // The first call leaves the patient locked, as when the user gives up unlocking. The archive
    // must therefore look at the lock again after the hook and not take its return as success; the
    // second call does unlock.
    archive.hooks().unlockPatient = [&](int number) {
        if (++attempts == 2)
            unlockPatientForClinic(hostDb, number, context.user.CurrentKlinikNr, lastDay);
    };
    // One Yes for each attempt.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    EXPECT_TRUE(archive.updateActivePatient(other, true));
    EXPECT_TRUE(archive.actions().lockNotice->isVisible());
    EXPECT_TRUE(prompts.shown("till och med " + lastDay.toString(Qt::ISODate)));
    // The notice belongs to the patient and must go when one who is not locked is opened.
    archive.switchToPatient(patient);
    EXPECT_FALSE(archive.actions().lockNotice->isVisible());
}

TEST_F(OpeningPatients, NoTabOfThePatientBeforeShowsBehindANotice)
{
    const auto& bar = dynamic_cast<const ArchiveTabBar&>(*archive.PageControl3());
    // Empty until the greeting has been shown. The comparison with false therefore fails both when
    // a tab was visible and when the hook never ran.
    std::optional<bool> showedTabs;
    archive.hooks().showGreeting = [&](const ActivePatient&) { showedTabs = bar.tabRect(0).isValid(); };
    archive.updateActivePatient(patient, false);
    archive.updateActivePatient(other, true);
    EXPECT_EQ(showedTabs, false);
    EXPECT_TRUE(bar.tabRect(0).isValid());
}

// The second argument of updateActivePatient says whether the user did the opening. Without it the
// note still turns the warning button red, but no dialog comes up.
TEST_F(OpeningPatients, GreetsAndWarnsOnlyWhenOpenedByTheUser)
{
    QStringList shown;
    archive.hooks().showGreeting = [&](const ActivePatient&) { shown << "greeting"; };
    archive.hooks().editWarning = [&](const ActivePatient&) { shown << "warning"; };
    saveWarningNote(hostDb, other, {.text = "Latex", .always = true}, {});
    archive.updateActivePatient(other, false);
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_TRUE(archive.warningButton()->styleSheet().contains("red"));
    archive.updateActivePatient(other, true);
    EXPECT_THAT(shown, ElementsAre("greeting", "warning"));
    // This patient has no note, so the red from the one before must be taken away.
    archive.updateActivePatient(patient, false);
    EXPECT_FALSE(archive.warningButton()->styleSheet().contains("red"));
}

TEST_F(OpeningPatients, ARedThumbnailBlocksLeavingSavingAndChangingTabAndOutlivesUndo)
{
    openWithPictures();
    storePicture(2);
    ASSERT_TRUE(archive.selectTab(2));
    const Thumbnail red = addRed();
    // Each of the three refusals must come with its own message, which makes 3 prompts in all.
    EXPECT_FALSE(archive.switchToPatient(other));
    EXPECT_FALSE(archive.arkivSave(true));
    EXPECT_FALSE(archive.selectTab(1));
    EXPECT_EQ(prompts.texts().size(), 3);
    // Called directly, as if the tab had changed without selectTab. The red thumbnail, number 0,
    // must still be shown beside picture 2.
    archive.PageControl3Change();
    EXPECT_THAT(shownNumbers(), ElementsAre(0, 2));

    // Esc is "Ångra": what was typed in is rolled back, and the new picture stays where it was.
    const auto firstName = [&] {
        // Read on hostDb, since the change is not committed and another connection would see the
        // old name both before and after the undo.
        return hostDb.text("SELECT F_RNAMN FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", patient}});
    };
    const std::pair<const char*, std::function<void()>> undos[] = {
        {"Esc",
         [&] {
             // The key press is sent to the window, so the window has to be active first.
             archive.panel()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(archive.panel()));
             QTest::keyClick(archive.panel(), Qt::Key_Escape);
         }},
        {"Ångra", [&] { click(archive, "undoArchive"); }}};
    // Both ways of undoing work on the same red thumbnail, so the second round also shows that it
    // survives being undone twice.
    for (const auto& [how, undo] : undos) {
        SCOPED_TRACE(how);
        hostDb.update("KUNDER", {{"F_RNAMN", "Ångrad"}}, {{"PATIENTNR", patient}});
        ASSERT_EQ(firstName(), "Ångrad");
        undo();
        EXPECT_EQ(firstName(), "Karin");
        EXPECT_EQ(archive.activeTabIndex(), 2);
        EXPECT_THAT(shownNumbers(), ElementsAre(0, 2));
        ASSERT_TRUE(grid.items()[0].isRed());
        EXPECT_EQ(grid.items()[0].FileName, red.FileName);
        EXPECT_TRUE(QFile::exists(red.FileName));
        EXPECT_TRUE(archive.arkivModified());
    }
    EXPECT_FALSE(archive.switchToPatient(other));
    EXPECT_EQ(archive.patientNr(), patient);
}

// Another workstation changes the site's tabs while new pictures wait on one of them.
TEST_F(OpeningPatients, UndoKeepsRedThumbnailsOnTheirOwnTabWhereverItIsNowOrOnTheFirstWhereItIsGone)
{
    // Stands for the other workstation, and hides the patient number of the same name in this
    // test.
    Connection other(database.settings());
    other.open();
    // Tabs are numbered without gaps, so those after the deleted one move down. With Fem, Sex and
    // Sju on 5, 6 and 7, removing 6 leaves Sju on 6.
    const auto removeTab = [&](int tab) {
        other.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER = :tab",
                      {{"tab", tab}});
        other.execute("UPDATE FIELDCOUNTERS SET COUNTER = COUNTER - 1 WHERE TABLENAME = 'ARKIVFLIKAR' AND "
                      "COUNTER > :tab",
                      {{"tab", tab}});
    };
    // The red thumbnail is added on tab shown, then meanwhile changes the tabs; tab and name tell
    // where it must be after the undo.
    const struct {
        const char* what;
        int shown;
        std::function<void()> meanwhile;
        int tab;
        QString name;
    } cases[] = {
        {"an earlier tab is deleted", 7, [&] { removeTab(6); }, 6, "Sju"},
        {"its tab is renamed", 7,
         [&] {
             other.execute("UPDATE FIELDCOUNTERS SET FIELDNAME = 'Sjuan' WHERE TABLENAME = 'ARKIVFLIKAR' AND "
                           "COUNTER = 7");
         },
         7, "Sjuan"},
        {"its tab is deleted", 6, [&] { removeTab(6); }, 0, "Bilder"},
        {"its tab is hidden", 7,
         [&] {
             other.insert("FIELDCOUNTERS",
                          {{"TABLENAME", "SYNLIGAARKIVFLIKAR"}, {"FIELDNAME", "7"}, {"COUNTER", -1}});
         },
         0, "Bilder"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Every case starts from the same three extra tabs, with none hidden, whatever the case
        // before did to them.
        db.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'SYNLIGAARKIVFLIKAR' OR "
                   "(TABLENAME = 'ARKIVFLIKAR' AND COUNTER > 4)");
        for (const auto& [tab, name] : {std::pair{5, "Fem"}, {6, "Sex"}, {7, "Sju"}})
            db.insert("FIELDCOUNTERS", {{"TABLENAME", "ARKIVFLIKAR"}, {"FIELDNAME", name}, {"COUNTER", tab}});
        // The red thumbnail and the modified mark from the case before would otherwise be carried
        // into this one.
        grid.clear();
        archive.setArkivModified(false);
        ASSERT_TRUE(archive.updateActivePatient(patient, false));
        ASSERT_TRUE(archive.selectTab(test.shown));
        const Thumbnail red = addRed();
        test.meanwhile();

        click(archive, "undoArchive");
        EXPECT_EQ(archive.activeTabIndex(), test.tab);
        EXPECT_EQ(archive.tabs()[archive.activeTabIndex()].name, test.name);
        ASSERT_EQ(grid.items().size(), 1u);
        EXPECT_TRUE(grid.items()[0].isRed());
        EXPECT_EQ(grid.items()[0].FileName, red.FileName);
        EXPECT_EQ(grid.items()[0].BildFlik, test.tab) << "stored on the tab that it is shown on";
        EXPECT_TRUE(archive.arkivModified());
        EXPECT_FALSE(archive.selectTab(1)) << "it still holds the user on its tab";
    }
}

TEST_F(OpeningPatients, UnsavedWorkIsSavedDroppedOrKeepsThePatientOpen)
{
    // Opens the patient, changes the name without committing and then tries to leave. The name
    // Lost also chooses the case where the save fails.
    const auto leaveWith = [&](Answer answer, const QString& name) {
        archive.updateActivePatient(patient, false);
        hostDb.update("KUNDER", {{"F_RNAMN", name}}, {{"PATIENTNR", patient}});
        archive.setArkivModified(true);
        if (name == "Lost")
            hostDb.execute("INSERT INTO ONCE VALUES (1), (1)");
        prompts.answer(answer);
        return archive.switchToPatient(other);
    };
    const auto storedName = [&] {
        // Read on db, which sees the name only once hostDb has committed it.
        return db.text("SELECT F_RNAMN FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", patient}});
    };
    // The check for duplicates is deferred to the commit. Inserting 1 twice therefore succeeds,
    // and the save fails at its very last step.
    db.execute("CREATE TABLE ONCE (N int UNIQUE DEFERRABLE INITIALLY DEFERRED)");

    EXPECT_FALSE(leaveWith(Answer::Cancel, "Cancelled"));
    EXPECT_TRUE(leaveWith(Answer::No, "Dropped"));
    EXPECT_FALSE(leaveWith(Answer::Yes, "Lost"));
    EXPECT_TRUE(prompts.shown("Det gick inte att spara uppgifterna!"));
    EXPECT_EQ(archive.patientNr(), patient);
    // Still the first name, so neither the cancelled, the dropped nor the lost change has reached
    // the table.
    EXPECT_EQ(storedName(), "Karin");
    EXPECT_TRUE(leaveWith(Answer::Yes, "Saved"));
    EXPECT_EQ(storedName(), "Saved");
}

TEST_F(OpeningPatients, TheSearchOpensRestoresOrLogsOut)
{
    openWithPictures();
    // Nobody is chosen, so the patient who was open comes back with her picture.
    click(archive, "findPatient");
    EXPECT_THAT(shownNumbers(), ElementsAre(1));

    choice = {PatientChoice::Outcome::Chosen, other};
    click(archive, "findPatient");
    EXPECT_EQ(archive.patientNr(), other);

    choice = {};
    // Going back to the patient is an opening like any other and meets the lock, so nobody is open
    // afterwards.
    lockPatient(other);
    click(archive, "findPatient");
    expectNobodyOpen();

    archive.switchToPatient(patient);
    const QSignalSpy logOuts(&archive, &Archive::logOutRequested);
    choice = {PatientChoice::Outcome::LogOut};
    click(archive, "findPatient");
    EXPECT_EQ(logOuts.count(), 1);
    expectNobodyOpen();
}

} // namespace
} // namespace orvand
