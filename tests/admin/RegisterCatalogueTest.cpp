/*
 * Tests the register pages for categories, picture folders, archive tabs and groupings, and the
 * tables beneath them, on a PostgreSQL database. A typical test queues the replies to the prompts,
 * clicks a button on the page, and then compares what the page lists with what the database holds.
 * Other workstations are played by direct SQL, by further connections, or by threads that have to
 * wait for a lock. The recurring rule is that a change based on an outdated list is refused, and
 * that a change which fails halfway leaves nothing behind.
 */
#include "admin/catalogues/CategoryTable.h"
#include "admin/catalogues/DirectoryTable.h"
#include "admin/tabs/ArchiveTabTable.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"
#include "records/store/PictureRows.h"
#include "records/store/PictureStore.h"
#include "support/admin/RegisterTest.h"
#include "support/records/PictureSite.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <future>
#include <thread>

#include <gmock/gmock.h>

using namespace orvand;
using testing::ElementsAre;

namespace {

class RegisterCatalogue : public RegisterTest {
protected:
    // The rows belong to patient 1 and directory 1. Calling this twice with one number and two
    // categories gives one picture in two categories, not two pictures.
    void addPicture(int number, int tab, int category = 1)
    {
        db.insert("PATBILDER", {{"PATIENTNR", 1},
                                {"LOPNR", number},
                                {"KATEGORI", category},
                                {"BILDNAMN", QString("%1.jpg").arg(number)},
                                {"BILDKATALOG", 1},
                                {"BILDFLIK", tab}});
    }

    // The text is queued first because the prompt is opened and answered within the click.
    void enter(const QString& button, const QString& text)
    {
        prompts.type(text);
        click(page(), button);
    }

    void choose(const QString& button, const QString& path)
    {
        prompts.choose(path);
        click(page(), button);
    }

    /// Commits what another workstation holds once `work` has finished or waits for a lock, and gives
    /// what `work` gave.
    template <class Result>
    Result commitWhenWaitedFor(std::optional<Transaction>& held, std::future<Result>& work)
    {
        // Polls without blocking until the work is done or some lock in the server is waited for.
        // Stopping when the work is done matters: if it never waits for the lock, the test fails
        // on its result instead of hanging here.
        while (work.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               !db.exists("SELECT 1 FROM pg_locks WHERE NOT granted"))
            std::this_thread::yield();
        // The commit has to come before get(), since the work may be waiting for the very lock
        // that this transaction holds. Emptying `held` also ends the transaction object, so that
        // its connection can start another.
        held->commit();
        held.reset();
        return work.get();
    }
};

class RegisterTabs : public RegisterCatalogue {
protected:
    /// Adds the tabs 6 to 8.
    void SetUp() override
    {
        open("tsArkivflikar");
        // The tab added last stays current. Tests that click "tabs/edit" or "tabs/up" without
        // selecting a row therefore act on "Åtta" at 8.
        for (const char* name : {"Sex", "Sju", "Åtta"})
            enter("tabs/add", name);
    }

    // Puts one row per table on the tab, each with the tab's number as LOPNR, so that it can be
    // recognised after a move. Without items only the series and group rows refer to the tab, and
    // these do not prevent it from being deleted.
    void useTab(int tab, bool withItems = true)
    {
        db.insert("BILDSERIEHUVUDKAT", {{"LOPNR", tab},
                                        {"BILDSERIE", 1},
                                        {"ANTAL", 1},
                                        {"BILDKAT", 1},
                                        {"INDEXNR", tab},
                                        {"BILDFLIK", tab}});
        db.insert("PATBILDGRUPPOBJEKT", {{"PATBILDGRUPPOBJEKT_IX", 1}, {"LOPNR", tab}, {"BILDFLIK", tab}});
        if (withItems) {
            addPicture(tab, tab);
            db.insert("PATVIDEOS", {{"PATIENTNR", 1}, {"LOPNR", tab}, {"BILDFLIK", tab}});
        }
    }

    /// Each row's number is the tab that it started on.
    void expectTabs(const QStringList& items, const QStringList& targets)
    {
        for (const QString table : {"PATBILDER", "PATVIDEOS"})
            EXPECT_EQ(saved("LOPNR, BILDFLIK", table + " ORDER BY LOPNR"), items) << table.toStdString();
        for (const QString table : {"BILDSERIEHUVUDKAT", "PATBILDGRUPPOBJEKT"})
            EXPECT_EQ(saved("LOPNR, BILDFLIK", table + " ORDER BY LOPNR"), targets) << table.toStdString();
    }

    QStringList ownTabs()
    {
        // The user's own tabs start at 6; the numbers up to 5 belong to the permanent ones.
        return saved("COUNTER, FIELDNAME",
                     "FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER > 5 ORDER BY COUNTER");
    }
};

} // namespace

TEST_F(RegisterCatalogue, CategoriesAreAddedOrderedAndKeptWhileInUse)
{
    db.execute("DELETE FROM PATBILDKATEGORI WHERE KATNR > 1");
    addPicture(1, 0);
    open("Bilder");
    const QString first = listed("categories", "KATEGORI").first();
    enter("categories/add", "Översikt");
    // Differs from the name just added only in case, which counts as a duplicate, so "Översikt"
    // stays the current row for the moves below.
    enter("categories/add", "öVERSIKT");
    EXPECT_EQ(prompts.lastText(), "Kategorin öVERSIKT finns redan!");
    click(page(), "categories/up");
    // The first press already puts "Översikt" on top; the second must change nothing.
    click(page(), "categories/up");
    EXPECT_THAT(saved("KATEGORI", "PATBILDKATEGORI ORDER BY SORTNR"), ElementsAre("Översikt", first));

    // The first deletion takes the unused "Översikt". The second then falls on the remaining
    // category, which holds picture 1 and is refused.
    press("categories/delete", Answer::Yes);
    press("categories/delete", Answer::Yes);
    EXPECT_TRUE(prompts.shown("Det finns bilder kopplade till den."));
    EXPECT_THAT(saved("KATEGORI", "PATBILDKATEGORI"), ElementsAre(first));
}

TEST_F(RegisterCatalogue, ACategoryIsDeletedOnlyWhileNoPictureIsFiledUnderItWhateverTheListShowed)
{
    Connection registerDb(database.settings(), Connection::Mode::Standing);
    registerDb.open();
    CategoryTable categories(registerDb, kPictureCategories);
    // Another workstation files a picture under a category that the list showed as unused.
    addPicture(1, 0, 6);
    // The check for pictures belongs to the removal itself and does not rely on what was listed
    // earlier. Category 5, without pictures, shows below that the same call does delete.
    EXPECT_EQ(categories.remove(6), CategoryTable::Use::Pictures);
    EXPECT_TRUE(db.exists("SELECT 1 FROM PATBILDKATEGORI WHERE KATNR = 6"));
    EXPECT_FALSE(registerDb.inTransaction()) << "no lock is left to stop the workstations";

    EXPECT_EQ(categories.remove(5), CategoryTable::Use::None);
    EXPECT_FALSE(db.exists("SELECT 1 FROM PATBILDKATEGORI WHERE KATNR = 5"));
}

TEST_F(RegisterCatalogue, AFolderIsDeletedOnlyWhileNoPictureIsFiledInItAndNoneIsFiledInADeletedOne)
{
    const int spare = DirectoryTable(hostDb, kPictureDirectories).add(pictureFolder + "b/");
    const auto removing = [&] {
        // Runs on its own thread and connection because the removal may block on a lock held by
        // `filingDb`; on the test's thread it would wait forever for a commit that comes later.
        return std::async(std::launch::async, [&] {
            Connection registerDb(database.settings(), Connection::Mode::Standing);
            registerDb.open();
            const bool removed = DirectoryTable(registerDb, kPictureDirectories).remove(spare);
            EXPECT_FALSE(registerDb.inTransaction()) << "no lock is left to stop the workstations";
            return removed;
        });
    };
    Connection filingDb(database.settings());
    filingDb.open();
    const auto file = [&](int number) {
        PictureRows(filingDb, {1, number}).file({.categories = {1}, .directory = spare}, "1.jpg");
    };

    // Another workstation is filing a picture in the folder while the register deletes it.
    auto filing = std::make_optional<Transaction>(filingDb);
    // The picture row is written but not committed. The removal has to wait for it, then sees the
    // picture and gives false; without the wait it would delete a folder that a picture is about
    // to refer to.
    file(1);
    auto deleted = removing();
    EXPECT_FALSE(commitWhenWaitedFor(filing, deleted));
    EXPECT_THAT(saved("BILDKATALOG", "PATBILDER"), ElementsAre(QString::number(spare)));

    db.execute("DELETE FROM PATBILDER");
    EXPECT_TRUE(removing().get());
    const Transaction late(filingDb);
    try {
        // The refusal has to come from the filing call, as this transaction is never committed.
        file(2);
        ADD_FAILURE() << "filed in a deleted folder";
    } catch (const StoreError& refusal) {
        EXPECT_EQ(refusal.kind(), StoreError::Kind::NoDirectory);
        EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr("finns inte längre"));
    }
}

TEST_F(RegisterCatalogue, CategoryFilesReplaceOldKeysAndImportUpToTheFirstGap)
{
    db.execute("DELETE FROM VIDEOKATEGORIER");
    const QString file = scratchFolder() + "/k.vkt";
    // The bytes are Latin-1, where F6 is ö and D6 is Ö. Key 2 repeats key 1 in capitals and is
    // skipped, key 3 is cut from 45 to 40 characters, and as key 4 is missing, key 5 is not read.
    // That leaves 2 imported.
    replaceFile(file, "[Videokategorier]\r\n1=F\xF6re, h\xF6ger\r\n2=F\xD6RE, H\xD6GER\r\n3=" +
                          QByteArray(45, 'x') + "\r\n5=Efter\r\n");
    open("tsVideo");
    choose("categories/import", file);
    EXPECT_EQ(prompts.lastText(), "2 videokategorier importerades!");
    EXPECT_THAT(listed("categories", "KATEGORI"), ElementsAre("Före, höger", QString(40, 'x')));

    // Deleting a video category only marks its row, which is why it can be shown and restored
    // later. Even while deleted rows are shown, the export leaves them out, and the old keys 2, 3
    // and 5 must be gone from the file.
    press("categories/delete", Answer::Yes);
    click(page(), "categories/showDeleted");
    // The town is part of the site's settings and must not bring "../" into the path that the file
    // prompt suggests.
    db.execute("UPDATE TRKLINIK SET ORT = '../Umeå'");
    choose("categories/export", file);
    EXPECT_EQ(readFile(file).trimmed(), "[Videokategorier]\r\n1=F\xF6re, h\xF6ger");
    EXPECT_FALSE(prompts.filePrompts.last().start.contains("../"));
    press("categories/restore", Answer::Yes);
    EXPECT_THAT(saved("DELETED", "VIDEOKATEGORIER"), ElementsAre("F", "F"));
}

TEST_F(RegisterCatalogue, TheNextPictureLandsInTheStandardDirectoryUntilThatIsDeleted)
{
    const QString folder = scratchFolder();
    open("Bilder");
    choose("directories/add", folder);
    // The same path in capitals counts as the same directory, so the one added first stays current
    // and becomes the standard.
    choose("directories/add", folder.toUpper());
    EXPECT_TRUE(prompts.shown(" finns redan!"));
    click(page(), "directories/standard");

    const QString source = scratchFolder() + "/new.png";
    plainPicture(Qt::gray).save(source);
    PictureStore(context).SparaBildDirektTillPatient(
        {.patient = addPatient(), .source = source, .filing = {.categories = {1}}});
    EXPECT_FALSE(filesIn(folder).isEmpty());
    EXPECT_TRUE(filesIn(pictureFolder).isEmpty());
    press("directories/delete", Answer::Yes);
    EXPECT_TRUE(prompts.shown("Det går inte att radera katalogen " + folder));
    EXPECT_THAT(listed("directories", "FILES"), ElementsAre("0", "1"));

    db.execute("DELETE FROM PATBILDER");
    press("directories/delete", Answer::Yes);
    // Deleting the standard directory resets the setting to -1, so it does not go on naming a
    // directory that is gone.
    EXPECT_EQ(GetCounterSetting("BildKatalog", "Standard"), -1);
}

TEST_F(RegisterCatalogue, AChangedFolderTakesOnlyItsOwnVisitPicturesAlongAndAllAtOnce)
{
    // The quote and the dollar sign have special meanings in SQL strings or patterns, so the path
    // is replaced correctly only if it is treated as plain text. BILD2 lies in a subfolder and
    // must keep its path, while BILD1 goes from "/o'b$/1.jpg" to "/ny/1.jpg".
    db.execute("UPDATE PATBILDKATALOG SET BILDKATDIR = :path", {{"path", "/o'b$/"}});
    db.insert("BESBILDER",
              {{"PATIENTNR", 1}, {"KATNR", 1}, {"BILD1", "/o'b$/1.jpg"}, {"BILD2", "/o'b$/in/2.jpg"}});
    addPicture(1, 0, 1);
    addPicture(1, 0, 2);
    // With paths hidden, prompts must say "Hidden path 1" in place of the folder. The two rows
    // added above are one picture in two categories, hence the count of 1.
    context.startup.hidePicturePath = true;
    open("Bilder");
    prompts.choose("/ny");
    press("directories/edit", Answer::Yes);
    EXPECT_THAT(saved("BILD1, BILD2, BILD3", "BESBILDER"), ElementsAre("/ny/1.jpg|/o'b$/in/2.jpg|"));
    EXPECT_THAT(saved("UACTION, INFOTOLOGG", "HIDDENLOGGTBL"), testing::SizeIs(2));
    EXPECT_TRUE(prompts.shown("Det fanns 1 bilder i Hidden path 1\r"));
    EXPECT_FALSE(prompts.shown("o'b") || prompts.filePrompts.last().start.contains("o'b"));

    // Now storing the folder fails. The visit pictures must then keep "/ny/1.jpg", which shows
    // that both are changed together or not at all.
    breakTable("PATBILDKATALOG");
    prompts.choose("/tredje");
    press("directories/edit", Answer::Yes);
    EXPECT_TRUE(prompts.shown("Det uppstod ett fel vid sparning av katalog!"));
    EXPECT_TRUE(window->save());
    EXPECT_THAT(saved("BILD1", "BESBILDER"), ElementsAre("/ny/1.jpg"));
}

TEST_F(RegisterCatalogue, AFolderThatAnotherWorkstationHasMovedMeanwhileIsNotMovedAgain)
{
    open("Bilder");
    db.execute("UPDATE PATBILDKATALOG SET BILDKATDIR = '/annan/'");
    // The page still shows the earlier path, so the first attempt is refused and "/annan/" stays.
    // The second attempt starts from the path as it is now stored and goes through.
    choose("directories/edit", "/ny");
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_THAT(saved("BILDKATDIR", "PATBILDKATALOG"), ElementsAre("/annan/"));
    choose("directories/edit", "/ny");
    EXPECT_THAT(saved("BILDKATDIR", "PATBILDKATALOG"), ElementsAre("/ny/"));
}

TEST_F(RegisterTabs, ATabThatAnotherWorkstationHasRenamedMeanwhileIsNotRenamedOverIt)
{
    db.execute("UPDATE FIELDCOUNTERS SET FIELDNAME = 'Nio' WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER = 8");
    prompts.type("Tio");
    // Cancels the prompt that comes back after the refusal, so "Nio" must still be stored
    // afterwards.
    prompts.type(std::nullopt);
    click(page(), "tabs/edit");
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_TRUE(prompts.lastText().endsWith("\r\rSparat nu: Nio"));
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Sju", "8|Nio"));
    // Asked again with the typed name, from the name that is stored now.
    ASSERT_EQ(prompts.inputs.size(), 5);
    EXPECT_EQ(prompts.inputs[4].value, "Tio");
    EXPECT_TRUE(prompts.inputs[4].prompt.contains("- Nio -"));
    enter("tabs/edit", "Tio");
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Sju", "8|Tio"));
}

TEST_F(RegisterTabs, ATabThatAnotherWorkstationHasRenumberedMeanwhileIsNotDeletedSwappedOrEmptiedInItsPlace)
{
    Connection other(database.settings());
    other.open();
    ArchiveTabTable theirs(other);
    const QString changed = "Uppgifterna kan ha ändrats av en annan användare.";

    // The list still shows "Sex", "Sju", "Åtta" at 6 to 8; "Åtta" is now at 7.
    ASSERT_TRUE(theirs.remove({6, "Sex"}));
    // The list has "Sju" at 7 while the table has "Åtta" there. Going by number alone would delete
    // "Åtta", so the name has to match as well.
    select("tabs", 7);
    press("tabs/delete", Answer::Yes);
    EXPECT_TRUE(prompts.shown(changed));
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sju", "7|Åtta"));

    // Reloaded: "Sju", "Åtta". The other swaps them back, and this one moves its "Åtta" up.
    theirs.exchange({6, "Sju"}, {7, "Åtta"});
    select("tabs", 7);
    // The same message was shown in the step before; without clearing, the check below would pass
    // on the old one.
    prompts.clear();
    click(page(), "tabs/up");
    EXPECT_TRUE(prompts.shown(changed));
    EXPECT_THAT(ownTabs(), ElementsAre("6|Åtta", "7|Sju"));

    // Reloaded: "Åtta", "Sju". The other swaps again; this one empties what it shows as "Sju" at 7.
    theirs.exchange({6, "Åtta"}, {7, "Sju"});
    select("tabs", 7);
    useTab(7);
    prompts.clear();
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    inDialog("tabs/moveAll",
             [](QDialog& chooser) { child<QComboBox>(chooser, "choices").setCurrentIndex(0); });
    EXPECT_TRUE(prompts.shown(changed));
    EXPECT_FALSE(prompts.shown("Bilderna är flyttade."));
    expectTabs({"7|7"}, {"7|7"});

    // The last tab deleted meanwhile is told as such.
    ASSERT_TRUE(theirs.remove({6, "Sju"}));
    select("tabs", 7);
    prompts.clear();
    press("tabs/delete", Answer::Yes);
    EXPECT_TRUE(prompts.shown("Uppgifterna har raderats från en annan arbetsstation!"));
    EXPECT_THAT(ownTabs(), ElementsAre("6|Åtta"));
}

TEST_F(RegisterTabs, APictureIsFiledOnlyOnTheTabItsUserWasShownAndNoTabIsDeletedUnderAFiling)
{
    Connection filingDb(database.settings());
    filingDb.open();
    const auto file = [&](int number, int tab, const QString& name) {
        PictureRows(filingDb, {1, number}).file({.categories = {1}, .tab = tab, .tabName = name}, "1.jpg");
    };
    const auto removing = [&](int tab, const QString& name) {
        // The number and name are copied because the thread outlives this call, and references to
        // its parameters would dangle. The connection is opened in the thread and used by it
        // alone.
        return std::async(std::launch::async, [&, tab, name] {
            Connection registerDb(database.settings());
            registerDb.open();
            return ArchiveTabTable(registerDb).remove({tab, name});
        });
    };

    // Another workstation is filing a picture on "Åtta" while the register deletes that tab.
    auto filing = std::make_optional<Transaction>(filingDb);
    file(1, 8, "Åtta");
    auto deleted = removing(8, "Åtta");
    EXPECT_FALSE(commitWhenWaitedFor(filing, deleted));
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Sju", "8|Åtta"));

    // "Sex" is deleted: "Sju" and "Åtta" now stand at 6 and 7, and nothing stands at 8.
    ASSERT_TRUE(removing(6, "Sex").get());
    // Gives the text of the refusal, or "filed" if none came, which fails the comparison. Each
    // attempt has its own transaction that is never committed; this needs `filingDb` free, as it
    // is once the first filing has been committed and emptied.
    const auto refusal = [&](const std::function<void()>& filing) {
        const Transaction late(filingDb);
        try {
            filing();
        } catch (const StoreError& refused) {
            EXPECT_EQ(refused.kind(), StoreError::Kind::Changed);
            return refused.message();
        }
        return QString("filed");
    };
    EXPECT_THAT(refusal([&] { file(2, 7, "Sju"); }).toStdString(),
                testing::HasSubstr("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_THAT(refusal([&] {
                    PictureRows(filingDb, {1, 1}).setTab(8, "Åtta");
                }).toStdString(),
                testing::HasSubstr("Uppgifterna har raderats från en annan arbetsstation!"));
    // Picture 1 has followed "Åtta" from 8 to 7, and neither refused attempt left a trace.
    EXPECT_THAT(saved("LOPNR, BILDFLIK", "PATBILDER"), ElementsAre("1|7"));
    file(2, 6, "Sju");
    EXPECT_THAT(saved("LOPNR, BILDFLIK", "PATBILDER ORDER BY LOPNR"), ElementsAre("1|7", "2|6"));
}

TEST_F(RegisterTabs, TwoWorkstationsAddingATabAtOnceGiveThemTwoNumbers)
{
    Connection other(database.settings());
    other.open();
    auto adding = std::make_optional<Transaction>(other);
    // The number 9 is taken but not yet committed. The second workstation has to wait for it; if
    // it read the table at once, it would also arrive at 9.
    EXPECT_EQ(ArchiveTabTable(other).add("Nio"), 9);
    auto second = std::async(std::launch::async, [&] {
        Connection registerDb(database.settings());
        registerDb.open();
        return ArchiveTabTable(registerDb).add("Tio");
    });
    EXPECT_EQ(commitWhenWaitedFor(adding, second), 10);
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Sju", "8|Åtta", "9|Nio", "10|Tio"));
}

TEST_F(RegisterTabs, EverythingOnATabFollowsItWhenItMovesOrAnotherIsDeleted)
{
    useTab(6, false);
    useTab(7);
    useTab(8);
    // Swaps "Åtta" at 8 with "Sju" at 7. The rows numbered 7 therefore end on 8 and those numbered
    // 8 on 7, while the rows for "Sex" stay at 6.
    click(page(), "tabs/up");
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Åtta", "8|Sju"));
    expectTabs({"7|8", "8|7"}, {"6|6", "7|8", "8|7"});

    // Negative numbers take the pictures off every tab for a moment, so that the video alone has
    // to stop the deletion. The same statement further down turns them back.
    db.execute("UPDATE PATBILDER SET BILDFLIK = -BILDFLIK");
    press("tabs/delete", Answer::Yes);
    EXPECT_TRUE(prompts.shown("Det går inte att ta bort fliken : Åtta")) << "a video is reason enough";
    db.execute("UPDATE PATBILDER SET BILDFLIK = -BILDFLIK");

    select("tabs", 6);
    press("tabs/delete", Answer::Yes);
    EXPECT_THAT(ownTabs(), ElementsAre("6|Åtta", "7|Sju"));
    // With "Sex" gone the later tabs move down one step, so 8 becomes 7 and 7 becomes 6. The
    // series and group rows that pointed at "Sex" are kept but no longer name a tab, which shows
    // as "6|".
    expectTabs({"7|7", "8|6"}, {"6|", "7|7", "8|6"});

    // The swap now fails in one of the tables it has to update, so the names and all the other
    // rows must stand as they did before.
    breakTable("PATBILDGRUPPOBJEKT");
    click(page(), "tabs/down");
    EXPECT_TRUE(window->save());
    EXPECT_THAT(ownTabs(), ElementsAre("6|Åtta", "7|Sju"));
    expectTabs({"7|7", "8|6"}, {"6|", "7|7", "8|6"});
}

TEST_F(RegisterTabs, BulkMovesAreSavedBeforeTheyAreReported)
{
    useTab(8);
    // No tab 9 exists, so these rows are stranded and are what "tabs/recover" has to find.
    useTab(9);
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    inDialog("tabs/moveAll",
             [](QDialog& chooser) { child<QComboBox>(chooser, "choices").setCurrentIndex(3); });
    EXPECT_TRUE(prompts.shown("Du håller på att flytta 2 bilder från fliken Åtta till Röntgen!"));
    click(page(), "tabs/recover");
    EXPECT_EQ(prompts.lastText(), "2 bilder har flyttats till flik 'Bilder'.");
    // Each count of 2 is a picture plus a video. Moving everything from 8 takes only these to 3
    // and leaves the series and group rows on 8, whereas the recovery brings all four kinds of row
    // from 9 to 0.
    expectTabs({"8|3", "9|0"}, {"8|8", "9|0"});
}

TEST_F(RegisterTabs, PermanentTabsCanOnlyBeHiddenAndNamesAreUnique)
{
    enter("tabs/add", "åTTA");
    enter("tabs/edit", "SJU");
    // A tab may take its own name in other capitals. The two attempts before it collide with
    // existing tabs and change nothing.
    enter("tabs/edit", "ÅTTA");
    EXPECT_THAT(ownTabs(), ElementsAre("6|Sex", "7|Sju", "8|ÅTTA"));

    const QStringList before = listed("tabs", "NAME");
    select("tabs", 5);
    click(page(), "tabs/up");
    select("tabs", 4);
    for (const char* button : {"tabs/edit", "tabs/delete", "tabs/down"})
        click(page(), button);
    EXPECT_EQ(listed("tabs", "NAME"), before);

    addPicture(1, 4);
    // Two answers are needed, since hiding a tab that holds pictures brings a further warning.
    prompts.answer(Answer::Yes);
    press("tabs/hide", Answer::Yes);
    EXPECT_TRUE(prompts.shown("OBS! Det finns 1 bilder på denna flik!"));
    EXPECT_THAT(saved("FIELDNAME, COUNTER", "FIELDCOUNTERS WHERE TABLENAME = 'SYNLIGAARKIVFLIKAR'"),
                ElementsAre("4|-1"));
}

TEST_F(RegisterCatalogue, AnOrdinaryUserSeesOwnGroupingsAndNoSiteLists)
{
    for (const int owner : {1, 2})
        db.insert("PATBILDGRUPPERING",
                  {{"PATBILDGRUPPERING_IX", 100 + owner}, {"FLIKNR", -1}, {"VARDGIVARENR", owner}});
    context.user.CurrentUserType = TUserTypes::utOrdinary;
    open("Bilder");
    EXPECT_THAT(window->pageNames(), ElementsAre("Vardgivare", "Bilder", "tsArkivflikar", "ovrigt"));
    const auto shows = [&](const QString& list) {
        // Asks whether the list would be visible if its page were, so the answer does not depend
        // on what is on screen.
        return child<ListPage>(page(), list).isVisibleTo(&page());
    };
    EXPECT_TRUE(shows("xrayModules") && !shows("categories") && !shows("directories"));
    window->showPage("tsArkivflikar");
    EXPECT_FALSE(shows("tabs"));
    EXPECT_THAT(listed("groupings", "VARDGIVARENR"), ElementsAre("1"));
    // Has to be in place before the click, which opens the editor. The owner cannot be changed
    // there, and the new grouping is stored under provider 1.
    const OnNextDialog editor([](QDialog& dialog) {
        EXPECT_FALSE(child<QComboBox>(dialog, "DBComboVardgivare").isEnabled());
        typeInto(dialog, "groupName", "Min");
        dialog.accept();
    });
    click(page(), "groupings/add");
    press("groupings/hide", Answer::Yes);
    EXPECT_TRUE(window->save());
    EXPECT_THAT(saved("GRUPPNAMN, VARDGIVARENR", "PATBILDGRUPPERING WHERE FLIKNR = 0"), ElementsAre("Min|1"));
}

TEST_F(RegisterCatalogue, AGroupingThatIsGoneIsNotEditedInPlaceOfAnother)
{
    for (const int number : {101, 102})
        db.insert(
            "PATBILDGRUPPERING",
            {{"PATBILDGRUPPERING_IX", number}, {"GRUPPNAMN", QString("G%1").arg(number)}, {"FLIKNR", -1}});
    open("tsArkivflikar");
    select("groupings", 101);
    db.remove("PATBILDGRUPPERING", {{"PATBILDGRUPPERING_IX", 101}});

    // An editor that opens all the same is closed again, so that the test fails rather than waits.
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The click does not return while a modal editor is open, but timers still run in that
    // dialog's event loop. If no editor opens, the test ends first and the timer is destroyed
    // without firing.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    guard.start(3000);
    click(page(), "groupings/edit");
    EXPECT_FALSE(opened);
    EXPECT_TRUE(prompts.lastText().contains("finns inte längre")) << prompts.lastText().toStdString();
    EXPECT_THAT(saved("PATBILDGRUPPERING_IX, GRUPPNAMN", "PATBILDGRUPPERING"), ElementsAre("102|G102"));
}
