/*
 * Drives the picture report through its window: a test adds patients and picture rows, sets
 * criteria in the controls, runs the report and compares the hits. Hits are written as
 * "patient_picture", which keeps the expectations short. The total that PictureSearch computes is
 * checked apart from the hits, since it also counts pictures whose file is missing. Further tests
 * cover locked patients, exports, the list form and switching patient from a hit.
 */
#include "core/site/SiteSettings.h"
#include "output/reports/PictureSearch.h"
#include "output/reports/TRapbild.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"
#include "support/output/ReportSite.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;

class PictureReport : public ReportSite {
public:
    PictureReport() { open(std::make_unique<TRapbild>(context)); }

    // Writes one row per category, all with the same number, so a picture in two categories is two
    // rows but must count as one picture. The path is returned for tests that delete or damage the
    // file.
    QString addPicture(int owner, int number, const QList<int>& categories = {1},
                       const QString& taken = "2024-05-06 10:00")
    {
        const QString name = QString("%1_%2.png").arg(owner).arg(number);
        plainPicture(Qt::gray).save(pictureFolder + name);
        for (const int category : categories)
            db.insert("PATBILDER", {{"PATIENTNR", owner},
                                    {"LOPNR", number},
                                    {"KATEGORI", category},
                                    {"BILDNAMN", name},
                                    {"BILDKATALOG", 1},
                                    {"DATUM", taken}});
        return pictureFolder + name;
    }

    void analyse(int owner, int number)
    {
        // The analysis itself is shared, so it is upserted; a plain insert would clash when a
        // second picture is analysed.
        db.upsert("ANALYSER", {{"NAMN", "Bergen"}}, {{"LOPNR", 1}});
        db.insert("PATANALYSER", {{"PATIENTNR", owner},
                                  {"LOPNR", 9},
                                  {"BILDNR", number},
                                  {"ANALYS", 1},
                                  {"DATUM", QDate(2024, 6, 1)}});
    }

    /// As "patient_picture", with blanks between.
    QString found()
    {
        // Runs the report anew each time, with the criteria that the window holds at that moment.
        QStringList names;
        for (const Thumbnail& item : run())
            names << QString("%1_%2").arg(item.PatientNr).arg(item.LopNr);
        return names.join(' ');
    }

    // The patient numbers are fixed at 1 and 2 so that expected hits can be written out, as "1_1
    // 2_2".
    const int ulla = addPatient(
        "Ulla", "Hemlig", "550101-1234",
        {{"PATIENTNR", 1}, {"FODELSEDAG", QDate(1955, 1, 1)}, {"KON", "K"}, {"ADRESS", "Smygv 3"}});
    const int nils = addPatient("Nils", "Ung", "100203-5678",
                                {{"PATIENTNR", 2}, {"FODELSEDAG", QDate(2010, 2, 3)}, {"KON", "M"}});
};

TEST_F(PictureReport, EachCriterionNarrowsTheHits)
{
    // The times lie on the edges of the range 5 to 6 May used below: one minute before it, its
    // first minute and its last. The range therefore has to cover both days in full.
    addPicture(ulla, 1, {1, 2}, "2024-05-04 23:59");
    addPicture(ulla, 2, {1}, "2024-05-05 00:00");
    addPicture(nils, 1, {1}, "2024-05-06 23:59");
    addPicture(nils, 2, {2}, "2026-05-07 00:00");
    // The row stays while the file goes, so 2_3 must be missing from every result.
    QFile::remove(addPicture(nils, 3));
    // Three states of signing: picture 1 is signed, picture 2 has a row without a signature, and
    // the pictures of nils have no row. The last two both count as unsigned.
    db.insert("PATBILDEREXTRA", {{"PATIENTNR", ulla}, {"LOPNR", 1}, {"SIGNERAD", true}});
    db.insert("PATBILDEREXTRA", {{"PATIENTNR", ulla}, {"LOPNR", 2}});
    // OR takes pictures in either category, AND those that have a row for both, which is 1_1
    // alone.
    const auto combine = [&](const char* andOr) {
        tick(*window, "UppfBilder", {categoryName(1), categoryName(2)});
        dynamic_cast<TUppfoljning&>(child<QGroupBox>(*window, "UppfBilder")).setAndOr(andOr);
    };
    // Each case names a choice and its hits. Under "byAge" nils is found at 14, in 2024, but not
    // at 16, in 2026, so age is reckoned at the date of the picture and not today.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] {}, "1_1 1_2 2_1 2_2"},
        {[&] {
             setDays(*window, "born", {2000, 1, 1}, {2010, 2, 3});
         },
         "2_1 2_2"},
        {[&] { check("byPersonalNumber"), typeInto(*window, "personalNumber", "550101-1234"); }, "1_1 1_2"},
        {[&] { check("byAge"); }, "2_1"},
        {[&] { chooseIn("sex", 2); }, "1_1 1_2"},
        {[&] { chooseIn("signing", 1); }, "1_1"},
        {[&] { chooseIn("signing", 2); }, "1_2 2_1 2_2"},
        {[&] {
             check("byPictureDate"), setDays(*window, "taken", {2024, 5, 5}, {2024, 5, 6});
         },
         "1_2 2_1"},
        {[&] { tick(*window, "UppfBilder", {categoryName(2)}); }, "1_1 2_2"},
        {[&] { combine("OR"); }, "1_1 1_2 2_1 2_2"},
        {[&] { combine("AND"); }, "1_1"},
    };
    for (const auto& [choose, expected] : cases) {
        // A new window for each case, so that no criterion carries over to the next.
        open(std::make_unique<TRapbild>(context));
        choose();
        EXPECT_EQ(found(), expected);
    }
    // The title still shows the last case, where AND gave one hit. No message was shown on the
    // way, not even for the missing file.
    EXPECT_EQ(window->windowTitle(), "Rapport bilder antal bilder i rapporten 1");
    EXPECT_THAT(prompts.texts(), ElementsAre());
}

TEST_F(PictureReport, TotalCountsEachMatchingPictureOnceUnderEveryCriterion)
{
    // Rows that the joins drop: a category or a folder that is gone, a row without a file name and
    // pictures of a patient who is gone. Then every number between the lowest and the highest gets a
    // picture, so each edge of the bands the count is split into lies between two counted patients.
    const int asa = addPatient("Åsa", "Lind", "700707-7777",
                               {{"PATIENTNR", 125}, {"FODELSEDAG", QDate(1970, 7, 7)}, {"KON", "K"}});
    const int olle = addPatient("Olle", "Berg", "800808-8888",
                                {{"PATIENTNR", 126}, {"FODELSEDAG", QDate(1980, 8, 8)}, {"KON", "M"}});
    addPicture(ulla, 1, {1, 2}, "2024-05-04 23:59");
    addPicture(ulla, 2, {1}, "2024-05-05 00:00");
    addPicture(nils, 1, {1, 2, 3}, "2024-05-06 23:59");
    addPicture(nils, 2, {2}, "2026-05-07 00:00");
    // This one is counted but not shown, which is why most totals below are one higher than the
    // number of hits.
    QFile::remove(addPicture(nils, 3));
    // Category 99 does not exist. This picture is kept by its categories 2 and 3, while the next
    // one has nothing else and is dropped.
    addPicture(asa, 1, {2, 3, 99});
    addPicture(asa, 2, {99});
    addPicture(asa, 3);
    db.update("PATBILDER", {{"BILDNAMN", QVariant(QMetaType::fromType<QString>())}},
              {{"PATIENTNR", asa}, {"LOPNR", 3}});
    addPicture(asa, 4);
    db.update("PATBILDER", {{"BILDKATALOG", 7}}, {{"PATIENTNR", asa}, {"LOPNR", 4}});
    addPicture(olle, 1, {1, 3});
    addPicture(500, 1, {1, 2});
    // A locked patient's picture appears as "0_0" among the hits and is left out once a criterion
    // concerns the person, such as sex or birth date.
    lockPatient(olle);
    db.insert("PATBILDEREXTRA", {{"PATIENTNR", ulla}, {"LOPNR", 1}, {"SIGNERAD", true}});
    const auto combine = [&](const char* andOr) {
        tick(*window, "UppfBilder", {categoryName(1), categoryName(2)});
        dynamic_cast<TUppfoljning&>(child<QGroupBox>(*window, "UppfBilder")).setAndOr(andOr);
    };
    // Choice, hits and total. With no criterion the total is 7: 1_1, 1_2, 2_1, 2_2, 125_1, the
    // locked 126_1 and 2_3, whose file is gone. Category 2 gives 4, since neither 2_3 nor 126_1 is
    // in it.
    const std::tuple<std::function<void()>, QString, int> cases[] = {
        {[] {}, "1_1 1_2 2_1 2_2 125_1 0_0", 7},
        {[&] {
             setDays(*window, "born", {2000, 1, 1}, {2010, 2, 3});
         },
         "2_1 2_2", 3},
        {[&] { check("byPersonalNumber"), typeInto(*window, "personalNumber", "550101-1234"); }, "1_1 1_2",
         2},
        {[&] { check("byAge"); }, "2_1", 2},
        {[&] { chooseIn("sex", 1); }, "2_1 2_2", 3},
        {[&] { chooseIn("sex", 2); }, "1_1 1_2 125_1", 3},
        {[&] { chooseIn("signing", 1); }, "1_1", 1},
        {[&] { chooseIn("signing", 2); }, "1_2 2_1 2_2 125_1 0_0", 6},
        {[&] {
             check("byPictureDate"), setDays(*window, "taken", {2024, 5, 5}, {2024, 5, 6});
         },
         "1_2 2_1 125_1 0_0", 5},
        {[&] { tick(*window, "UppfBilder", {categoryName(2)}); }, "1_1 2_1 2_2 125_1", 4},
        {[&] { tick(*window, "UppfBilder", {categoryName(3)}); }, "2_1 125_1 0_0", 3},
        {[&] { combine("OR"); }, "1_1 1_2 2_1 2_2 125_1 0_0", 7},
        {[&] { combine("AND"); }, "1_1 2_1", 2},
    };
    for (const auto& [choose, hits, total] : cases) {
        auto provider = std::make_unique<TRapbild>(context);
        // The window takes over the provider, so a reference is kept for reading its criteria
        // while that window is open.
        const TRapbild& report = *provider;
        open(std::move(provider));
        choose();
        SCOPED_TRACE(hits.toStdString());
        EXPECT_EQ(found(), hits);
        // Built after the choice, because the criteria are taken from the controls.
        PictureSearch search(db, lockPolicyOf(context), report.criteria());
        // The count is made in two ways, by the single statement and by total(), and both must
        // agree.
        const auto [sql, params] = search.totalStatement();
        EXPECT_EQ(db.integer(sql, params), total);
        EXPECT_EQ(search.total(), total);
    }

    // Fills the gaps among patients 1 to 499. Number 500 stays without a patient, so its pictures
    // remain uncounted.
    db.execute("INSERT INTO KUNDER (PATIENTNR, F_RNAMN, EFTERNAMN, PERSONNR) "
               "SELECT N, 'Nr', N::text, N::text FROM generate_series(1, 499) AS N "
               "WHERE N NOT IN (SELECT PATIENTNR FROM KUNDER)");
    db.execute("INSERT INTO PATBILDER (PATIENTNR, LOPNR, KATEGORI, BILDNAMN, BILDKATALOG, DATUM) "
               "SELECT N, 1, 1, N || '_1.png', 1, '2024-05-06 10:00' FROM generate_series(1, 499) AS N "
               "WHERE N NOT IN (1, 2, 125, 126)");
    // The 7 from before and one picture for each of the 499 - 4 = 495 numbers that had none of the
    // four patients above.
    const int everyNumber = 7 + 495;
    const auto everyTotal = [&] {
        auto provider = std::make_unique<TRapbild>(context);
        return PictureSearch(db, lockPolicyOf(context), provider->criteria()).total();
    };
    EXPECT_EQ(everyTotal(), everyNumber);

    // A server that takes no further connection still gives the whole count.
    database.allowConnections(false);
    // The result is held until connections are allowed again, and compared after that.
    const int withoutConnections = everyTotal();
    database.allowConnections(true);
    EXPECT_EQ(withoutConnections, everyNumber);

    // A picture that is not yet committed counts on the connection that wrote it.
    Transaction transaction(db);
    // Adds nothing, as patient 500 does not exist. The next picture has two categories but counts
    // once, hence one more in all.
    addPicture(500, 2);
    addPicture(olle, 2, {1, 2});
    auto provider = std::make_unique<TRapbild>(context);
    EXPECT_EQ(PictureSearch(db, lockPolicyOf(context), provider->criteria()).total(), everyNumber + 1);
}

TEST_F(PictureReport, BirthRangeFollowsTheSitesFormOfPersonalNumbers)
{
    // These two cover what ulla and nils lack: a short number without a birth date, and a number
    // with the century written out.
    const int vera = addPatient("Vera", "Utan", "600505-1111", {{"PATIENTNR", 3}});
    const int sven = addPatient("Sven", "Lång", "19580303-2222", {{"PATIENTNR", 4}});
    db.update("KUNDER", {{"FODELSEDAG", QVariant(QMetaType::fromType<QDate>())}}, {{"PATIENTNR", vera}});
    db.update("KUNDER", {{"FODELSEDAG", QDate(1958, 3, 3)}}, {{"PATIENTNR", sven}});
    for (const int patient : {ulla, nils, vera, sven})
        addPicture(patient, 1);
    const QString warning = "Systemet är konfigurerat för kort personnummer. Du bör ändra Till och med datum "
                            "till ett årtal på 1900-talet!";
    struct Case {
        // Empty means that no mask is stored at all, which gives the same result as 0 in the cases
        // below.
        std::optional<int> mask;
        int fullYear;
        QDate from;
        QDate to;
        QString expected;
        bool warned;
    };
    const QDate today = QDate::currentDate();
    // Mask 0 compares personal numbers, in the short form or, with Fullyear 1, the full one. Mask
    // 1 compares birth dates, which leaves out vera, who has none. Masks 2 and 7 do not filter on
    // birth. In the first case the bounds are "500101-0000" and "691231-9999": "550101-1234" lies
    // between them, while "100203-5678" and "19580303-2222" sort below.
    const Case cases[] = {
        // Compared as text, so an 11-character number is not within 8-digit bounds, nor the reverse.
        {{}, 0, {1950, 1, 1}, {1969, 12, 31}, "1_1 3_1", false},
        {0, 1, {1950, 1, 1}, {1969, 12, 31}, "4_1", false},
        {1, 0, {1950, 1, 1}, {1969, 12, 31}, "1_1 4_1", false},
        {2, 0, {1950, 1, 1}, {1969, 12, 31}, "1_1 2_1 3_1 4_1", false},
        {7, 1, {1950, 1, 1}, {1969, 12, 31}, "1_1 2_1 3_1 4_1", false},
        // "500101-0000" to "051231-9999" holds nothing.
        {0, 0, {1950, 1, 1}, {2005, 12, 31}, "", true},
        {0, 1, {1950, 1, 1}, {2005, 12, 31}, "4_1", false},
        {1, 0, {1950, 1, 1}, {2005, 12, 31}, "1_1 4_1", false},
        // A number of the from-day is within, in both lengths; one of the day before is not.
        {0, 0, {1955, 1, 1}, {1969, 12, 31}, "1_1 3_1", false},
        {0, 0, {1955, 1, 2}, {1969, 12, 31}, "3_1", false},
        {0, 1, {1958, 3, 3}, {1969, 12, 31}, "4_1", false},
        {0, 1, {1958, 3, 4}, {1969, 12, 31}, "", false},
        // The untouched range: short numbers cannot span the century and select nobody out, full
        // numbers and birth dates still leave out those who have none.
        {{}, 0, kEarliestBirthDate, today, "1_1 2_1 3_1 4_1", false},
        {0, 1, kEarliestBirthDate, today, "4_1", false},
        {1, 0, kEarliestBirthDate, today, "1_1 2_1 4_1", false},
        {2, 1, kEarliestBirthDate, today, "1_1 2_1 3_1 4_1", false},
    };
    for (const auto& [mask, fullYear, from, to, expected, warned] : cases) {
        // Clears the values of the previous case, otherwise a case without a mask would run with
        // the old one.
        db.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'Personnummer'");
        if (mask)
            SetCounterSetting("Personnummer", "Mask", *mask);
        SetCounterSetting("Personnummer", "Fullyear", fullYear);
        prompts.clear();
        // Opened after the settings are stored, so that the window and its search work with the
        // values of this case.
        open(std::make_unique<TRapbild>(context));
        setDays(*window, "born", from, to);
        SCOPED_TRACE(QString("Mask %1, Fullyear %2, %3 to %4")
                         .arg(mask.value_or(-1))
                         .arg(fullYear)
                         .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                         .toStdString());
        EXPECT_EQ(found(), expected);
        // The whole list is compared, so the warning must come exactly once where it is expected
        // and no other message may appear.
        EXPECT_EQ(prompts.texts(), warned ? QStringList{warning} : QStringList{});
    }
}

TEST_F(PictureReport, AsksAfterAHundredAndThenReadsEveryPageOnce)
{
    // Makes 140 pictures from 210 rows, as those of ulla are in two categories each. The number in
    // the question must be that of the pictures.
    for (int number = 1; number <= 70; ++number) {
        addPicture(ulla, number, {1, 2});
        addPicture(nils, number);
    }
    prompts.answer(Answer::No);
    EXPECT_EQ(run().size(), 100u);
    EXPECT_EQ(prompts.lastText(),
              "Bildrapporten har skapat 100 bilder. Det finns totalt 140 bilder. Skapa alla?");

    prompts.answer(Answer::Yes);
    QStringList all = found().split(' ');
    // No duplicate and 140 in all: the pages neither overlap nor leave a gap.
    EXPECT_EQ(all.removeDuplicates(), 0);
    EXPECT_EQ(all.size(), 140);
}

TEST_F(PictureReport, ALockedPatientIsCountedButNeverGivenAway)
{
    addPicture(ulla, 1);
    addPicture(nils, 1);
    analyse(ulla, 1);
    lockPatient(ulla);
    lockPatient(nils);
    int editors = 0;
    // Counts attempts to open an editor and throws, so that no dialog is made. The count must
    // still be 0 after a locked hit is activated.
    archive.hooks().createEditor = [&](auto) -> QDialog* { throw Error(QString::number(++editors)); };
    // Personal data is asked for on purpose: the lock has to win over this choice.
    check("personalData");

    const std::vector<Thumbnail> hits = run();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Text2, "(Låst) (Låst)\r########-####");
    // Both pictures were made in the same grey, so the difference must come from the images that
    // stand in for them.
    EXPECT_NE(QImage(hits[0].FileName), QImage(hits[1].FileName));
    Q_EMIT grid().activated(hits[0].id);
    EXPECT_EQ(editors, 0);
    for (const char* command : {"switchPatient", "openInVexa"})
        EXPECT_FALSE(child<QAction>(menuOf(hits[0]), command).isEnabled());

    exportWith("copyButton");
    // Copies get a running number, since a name like "1_1" would tell which patient it is.
    EXPECT_THAT(filesIn(outbox), ElementsAre("ULV_LockedPatient_1.bmp", "ULV_LockedPatient_2.bmp"));
    exportWith("htmlButton");
    // The pages are exported both with and without personal data, and the search below covers the
    // two together.
    check("personalData", false);
    exportWith("htmlButton");
    for (const char* secret : {"Hemlig", "550101", "1955", "Smygv", "1_1.png"})
        EXPECT_FALSE(everythingExported().contains(secret)) << secret;

    // Narrowing by sex, birth date, age or personal number must find nothing, even when the value
    // is right. A hit would confirm that value for a locked patient.
    chooseIn("sex", 2);
    EXPECT_EQ(found(), "");
    chooseIn("sex", 0);
    setDays(*window, "born", {1955, 1, 1}, {1955, 1, 1});
    EXPECT_EQ(found(), "");
    check("byAge");
    EXPECT_EQ(found(), "");
    check("byPersonalNumber");
    typeInto(*window, "personalNumber", "550101-1234");
    EXPECT_EQ(found(), "");
    // The personal number is still chosen, so unlocking is the only change and the lock alone had
    // held the hit back.
    unlockPatientForClinic(db, ulla, context.user.CurrentKlinikNr, {});
    EXPECT_EQ(found(), "1_1");
}

TEST_F(PictureReport, ExportsWhatIsLeftAndReportsWhatCouldNotBeCopied)
{
    addPicture(ulla, 1);
    addPicture(ulla, 2);
    const QString removed = addPicture(ulla, 3);
    grid().select(run()[2].id);
    // The key goes to a button and not to the grid, so the window has to handle it wherever the
    // focus is. It takes the hit out of the report and leaves the file on disk.
    QTest::keyClick(&child<QAbstractButton>(*window, "personalData"), Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(removed));
    EXPECT_EQ(window->windowTitle(), "Rapport bilder antal bilder i rapporten 2");

    // A file of the same name is in the way: it must survive, be reported, and not keep 1_2 from
    // being copied.
    replaceFile(outbox + "1_1.png", "another picture");
    exportWith("copyButton");
    EXPECT_THAT(filesIn(outbox), ElementsAre("1_1.png", "1_2.png"));
    EXPECT_EQ(readFile(outbox + "1_1.png"), "another picture");
    EXPECT_TRUE(prompts.errors().value(0).endsWith("1_1.png"));

    exportWith("htmlButton");
    EXPECT_TRUE(QFile::exists(outbox + "Anonym_1955-01-01_1_2.htm"));
    // Must be checked before the export with personal data below, which puts the name and address
    // into the same outbox.
    EXPECT_FALSE(everythingExported().contains("Hemlig"));
    check("personalData");
    exportWith("htmlButton");
    EXPECT_TRUE(everythingExported().contains("Smygv 3"));
}

TEST_F(PictureReport, ListsAndSavesLines)
{
    addPicture(ulla, 1);
    addPicture(nils, 1);
    analyse(nils, 1);
    // The title and the buttons follow the number of hits: with none, there is nothing to export
    // or show.
    const auto expectListed = [&](int count) {
        EXPECT_EQ(window->windowTitle(), "Rapport bilder antal bilder i rapporten " + QString::number(count));
        for (const char* button : {"htmlButton", "slideShowButton", "copyButton"})
            EXPECT_EQ(child<QAbstractButton>(*window, button).isEnabled(), count > 0) << button;
    };
    run();
    expectListed(2);
    // Changing to the list form empties the report, so it has to be run again before there are
    // lines to save.
    check("asList");
    EXPECT_THAT(lines(), ElementsAre());
    expectListed(0);

    check("personalData");
    run();
    expectListed(2);
    prompts.choose(outbox + "list.txt");
    click(*window, "saveList");
    // The "A - " marks the picture that has an analysis, here the one of nils.
    EXPECT_EQ(readFile(outbox + "list.txt"),
              "Ulla Hemlig, 1_1.png 2024-05-06\nA - Nils Ung, 2_1.png 2024-05-06\n");
}

TEST_F(PictureReport, DropsAnUnreadablePicture)
{
    const QString damaged = addPicture(ulla, 1);
    // The file still exists, so the search finds it; the damage shows only when the picture is
    // read. That can be after run() has returned, hence the wait for the message before the hits
    // are counted.
    replaceFile(damaged, "damaged");
    addPicture(ulla, 2);
    run();
    ASSERT_TRUE(eventually([&] { return prompts.shown(damaged); }));
    EXPECT_EQ(grid().items().size(), 1u);
}

TEST_F(PictureReport, SwitchesPatientOnlyAfterTheLeaveCheck)
{
    addPicture(nils, 1);
    ASSERT_TRUE(archive.updateActivePatient(ulla, false));
    // An unsaved change in the archive is what makes leaving the active patient ask first.
    archive.setArkivModified(true);
    const Thumbnail hit = run().at(0);

    // Cancel must leave both the active patient and the report window as they were.
    prompts.answer(Answer::Cancel);
    click(menuOf(hit), "switchPatient");
    EXPECT_EQ(archive.patientNr(), ulla);
    EXPECT_TRUE(window->isVisible());

    // With No the switch goes through, and the report closes behind it.
    prompts.answer(Answer::No);
    click(menuOf(hit), "switchPatient");
    EXPECT_EQ(archive.patientNr(), nils);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace orvand
