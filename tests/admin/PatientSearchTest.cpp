/*
 * Drives the patient search dialog and the deactivation window through their widgets, on a
 * database seeded with four patients for each test. Questions are answered from a shared queue, so
 * the answers must be queued before the click that asks for them. What Taktivera changes is read
 * back with SQL, not from the window.
 */
#include "admin/patients/TFLocatePat.h"
#include "admin/patients/Taktivera.h"
#include "core/patients/RecentPatients.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;

class PatientSearchTest : public SiteTest {
protected:
    QList<int> activePatients()
    {
        return db.integers("SELECT PATIENTNR FROM KUNDER WHERE AKTIV = 'T' ORDER BY 1");
    }
    void confirm(int questions)
    {
        while (questions-- > 0)
            prompts.answer(Answer::Yes);
    }

    ScriptedPrompts prompts;
    // Expected lists such as (karin, bo, kim) are compared with a query sorted by number, so the
    // numbers must rise in the order of these members.
    const int karin = addPatient("Karin", "Åberg", "811218-9876", {{"TEL1", "090-123"}});
    const int bo = addPatient("Bo", "Åberg");
    const int kim = addPatient("Kim", "Aberg");
    const int inactive = addPatient("Kurt", "Åbergsson", {}, {{"AKTIV", false}});
};

TEST_F(PatientSearchTest, FindsByTheBeginningOfNameNumberAndTelephone)
{
    using enum SearchField;
    // A space separates the beginnings of surname and first name: "åberg k" finds Karin but not
    // Bo, and " k" leaves the surname open and finds Kim Aberg before Karin Åberg. The value false
    // searches the inactive patients, here Kurt alone. Empty text finds nobody, and "%" does not
    // act as a wildcard.
    const std::pair<PatientSearch, QList<int>> cases[] = {{{Name, "åberg k"}, {karin}},
                                                          {{Name, "ÅB"}, {bo, karin}},
                                                          {{Name, " k"}, {kim, karin}},
                                                          {{Name, "åb", false}, {inactive}},
                                                          {{Name, ""}, {}},
                                                          {{Name, "%"}, {}},
                                                          {{PersonalNumber, " 811218-"}, {karin}},
                                                          {{Telephone, "090-1"}, {karin}}};
    for (const auto& [search, expected] : cases) {
        QList<int> found;
        for (const Row& row : search.run(db))
            found << row.integer("PATIENTNR");
        EXPECT_EQ(found, expected) << search.text.toStdString();
    }
}

TEST_F(PatientSearchTest, ChoosesOnlyAPatientWhoExistsAndIsShown)
{
    hostDb.execute("UPDATE TRKLINIK SET ORT = 'Umeå'");
    updateLast5PatsInIniFile(99, "Raderad");
    TFLocatePat search(context, {});
    search.show();
    auto& name = child<QLineEdit>(search, "nameField");

    typeInto(search, "personalNumberField", "8112");
    typeInto(search, "nameField", "åberg");
    typeInto(search, "nameField", "ingen");
    QTest::keyClick(&name, Qt::Key_Return);
    QTest::keyClick(&name, Qt::Key_Escape);
    click(search, "pat1");
    {
        const OnNextDialog abandonsNewPatient([](QDialog& card) { click(card, "undoButton"); });
        click(search, "cardButton");
    }
    EXPECT_TRUE(search.isVisible());

    // Kim is spelt Aberg and Kurt is inactive, so two hits remain, Bo before Karin, and Page Down
    // goes from one to the other. The personal number typed earlier no longer narrows the search,
    // or Karin would be the only hit.
    typeInto(search, "nameField", "åberg");
    EXPECT_EQ(child<QLabel>(search, "hitCount").text(), "Antal träffar: 2");
    QTest::keyClick(&name, Qt::Key_PageDown);
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_EQ(search.choice().patientNr, karin);
    EXPECT_EQ(hostDb.text("SELECT ORT FROM TRKLINIK"), "Umeå");
}

TEST_F(PatientSearchTest, ALongListIsCountedAtOnceAndCanBePagedToItsEnd)
{
    db.execute("INSERT INTO KUNDER (PATIENTNR, EFTERNAMN, F_RNAMN, PERSONNR) "
               "SELECT N, 'Lind', N, N FROM generate_series(101, 550) AS N");
    TFLocatePat search(context, {});
    search.show();
    typeInto(search, "nameField", "lind");
    EXPECT_EQ(child<QLabel>(search, "hitCount").text(), "Antal träffar: 450");
    // From the first row to the last is 449 steps, so 40 presses suffice if a page has at least 12
    // rows. The first names are three-digit numbers, which sort alike as text and as numbers, so
    // 550 comes last.
    for (int page = 0; page < 40; ++page)
        QTest::keyClick(&child<QLineEdit>(search, "nameField"), Qt::Key_PageDown);
    click(search, "chooseButton");
    EXPECT_EQ(search.choice().patientNr, 550);
}

TEST_F(PatientSearchTest, WithEnterTheFirstPressSearchesAndTheSecondChooses)
{
    context.startup.searchWithEnter = true;
    TFLocatePat search(context, {});
    auto& number = child<QLineEdit>(search, "personalNumberField");
    typeInto(search, "nameField", "aberg");
    QTest::keyClick(&number, Qt::Key_Return);
    // Typing drops the hit for "aberg", so the next Return searches by number instead of choosing
    // Kim from the old list.
    typeInto(search, "personalNumberField", "8112");
    EXPECT_EQ(child<QLabel>(search, "hitCount").text(), "Antal träffar: 0");
    QTest::keyClick(&number, Qt::Key_Return);
    EXPECT_EQ(search.choice().patientNr, 0);
    QTest::keyClick(&number, Qt::Key_Return);
    EXPECT_EQ(search.choice().patientNr, karin);
}

TEST_F(PatientSearchTest, DeactivatesOnlyPatientsWithoutJournalEntries)
{
    // Entries from 2020 in either table keep Karin and Bo active, while Kim's from 1990 is too old
    // to count.
    db.insert("PATDAGANT", {{"PATIENTNR", karin}, {"DATUM", QDate(2020, 1, 1)}});
    db.insert("PATDAGANT", {{"PATIENTNR", kim}, {"DATUM", QDate(1990, 1, 1)}});
    db.insert("KONSULTDAGANT", {{"PATIENTNR", bo}, {"DATUM", QDate(2020, 1, 1)}});
    Taktivera window(context, false, {});

    // With one journal table unreadable the run must stop before it changes anyone, so Kim stays
    // active too.
    db.execute("ALTER TABLE KONSULTDAGANT RENAME TO AWAY");
    click(window, "switchMany");
    EXPECT_TRUE(prompts.lastText().startsWith("Det gick inte att öppna tabellen KONSULTDAGANT!"));
    EXPECT_THAT(activePatients(), ElementsAre(karin, bo, kim));

    db.execute("ALTER TABLE AWAY RENAME TO KONSULTDAGANT");
    confirm(2);
    click(window, "switchMany");
    EXPECT_THAT(activePatients(), ElementsAre(karin, bo));

    confirm(2);
    click(Taktivera(context, true, loadPatient(db, inactive)), "switchOne");
    EXPECT_THAT(activePatients(), ElementsAre(karin, bo, inactive));
}

TEST_F(PatientSearchTest, APatientWithPicturesOrVideosCannotBeDeleted)
{
    // One picture number in two categories is one picture, so Karin's message says 1 and not 2.
    // Bo's video is reported in the same words, which makes two messages.
    for (int category : {1, 2})
        db.insert("PATBILDER", {{"PATIENTNR", karin}, {"LOPNR", 1}, {"KATEGORI", category}});
    db.insert("PATVIDEOS", {{"PATIENTNR", bo}, {"LOPNR", 1}});
    for (int patient : {karin, bo, kim}) {
        confirm(1);
        click(Taktivera(context, false, loadPatient(db, patient)), "removeOne");
    }
    EXPECT_EQ(prompts.texts().filter("Patienten har 1 sparade bilder!").size(), 2);
    EXPECT_THAT(activePatients(), ElementsAre(karin, bo));
}

} // namespace
} // namespace orvand
