/*
 * Exercises the services a site's programs share: settings and counters in the database, audit
 * logging, the clinic's place, reconnection and query helpers. Two connections matter throughout:
 * hostDb carries the user's uncommitted work, while db shows what has been committed. Counters and
 * audit rows must therefore outlive a rollback on hostDb, and reads through hostDb must not end
 * its transaction. Failures reach the user as messages, which ScriptedPrompts collects for the
 * tests to compare.
 */
#include "core/audit/AuditLog.h"
#include "core/db/QueryHelpers.h"
#include "core/db/QueryTable.h"
#include "core/db/Reconnection.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/ClinicPlace.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"

#include <QComboBox>
#include <QTextCursor>
#include <QTextDocument>
#include <gmock/gmock.h>

#include <future>
#include <set>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SiteServicesTest : public SiteTest {
protected:
    // Takes the user's place: it keeps the texts shown and gives the answers a test has lined up.
    ScriptedPrompts prompts;
};

TEST_F(SiteServicesTest, SettingsHaveOneRowWhateverTheirCase)
{
    EXPECT_EQ(GetCounterSetting("Färg", "Av"), -1);
    EXPECT_EQ(GetTableSetting("POSTNRMASK", "### ##"), "### ##");
    // The second round overwrites the first: the counter goes from 1 to 0 and the text from Färg
    // to FÄRG. Two rows remain, one for the counter and one for the text, where four would mean
    // that case counted.
    for (const char* name : {"Färg", "FÄRG"}) {
        SetCounterSetting(name, "Av", QString(name).isUpper() ? 0 : 1);
        SetTableSetting(QString(name) + "text", name);
    }
    EXPECT_EQ(GetCounterSetting("färg", "av"), 0);
    EXPECT_EQ(GetTableSetting("färgtext"), "FÄRG");
    EXPECT_EQ(
        db.integer("SELECT COUNT(*) FROM FIELDCOUNTERS WHERE TABLENAME LIKE :name", {{"name", "färg%"}}), 2);

    // With the connection closed, a write reports and returns false, a read falls back to -1, and
    // a draw yields no number instead of an invented one.
    db.close();
    EXPECT_FALSE(SetCounterSetting("Färg", "Av", 1));
    EXPECT_TRUE(prompts.lastText().startsWith("Det gick inte att spara värdet!\r\r"));
    EXPECT_EQ(GetCounterSetting("Färg", "Av"), -1);
    EXPECT_EQ(increaseCounterField("Kunder", "patientnr"), std::nullopt);
}

// The start-up values are read through a connection of their own, which must see each setting of the
// site as every other reader does, also where it is missing.
TEST_F(SiteServicesTest, ADeclaredSettingOfTheSiteReadsAlikeThroughAnotherConnection)
{
    Connection own(database.settings());
    own.open();
    // A new site has neither, and each store has its own way of saying so.
    EXPECT_EQ(settings::personalNumberForm.readFrom(own), std::nullopt);
    EXPECT_EQ(settings::personalNumberMask.readFrom(own), std::nullopt);
    int checked = 0;
    for (const Setting& setting : declaredSettings()) {
        // Only settings kept in the site's database can be compared between two connections.
        if (setting.store == Setting::Store::Workstation || setting.store == Setting::Store::User)
            continue;
        SCOPED_TRACE((setting.section + '/' + setting.key).toStdString());
        ++checked;
        // Missing, or as the new site was given it.
        EXPECT_EQ(setting.readFrom(own), setting.read());
        // Settings in the Site store get whole numbers, the others free text. The empty text is
        // among them because it must come back as a value and not as missing.
        const QStringList values = setting.store == Setting::Store::Site
                                       ? QStringList{"0", "1", "7"}
                                       : QStringList{"", "#### ##", "1.2.3"};
        for (const QString& value : values) {
            ASSERT_TRUE(setting.write(value));
            EXPECT_EQ(setting.readFrom(own), value);
            EXPECT_EQ(setting.read(), value);
        }
    }
    // Without this the test would pass even if the loop had skipped every setting.
    EXPECT_GT(checked, 0);
}

TEST_F(SiteServicesTest, NoTwoWorkstationsDrawTheSameNumber)
{
    std::vector<std::future<QList<int>>> workstations;
    for (int index = 0; index < 6; ++index)
        workstations.push_back(std::async(std::launch::async, [&] {
            Connection own(database.settings());
            own.open();
            // Zero turns the time limit off in PostgreSQL, so a draw waits for its turn however
            // long the others hold the row.
            own.execute("SET lock_timeout = 0");
            QList<int> numbers;
            // Even draws use NEW and odd ones new, so both spellings must count on one counter.
            for (int draw = 0; draw < 15; ++draw)
                numbers << NextFieldCounter(own, draw % 2 ? "new" : "NEW", "LOPNR");
            return numbers;
        }));
    // A set drops duplicates: 6 workstations times 15 draws gives 90 entries only if no number
    // came twice.
    std::set<int> drawn;
    for (auto& workstation : workstations)
        std::ranges::copy(workstation.get(), std::inserter(drawn, drawn.end()));
    EXPECT_EQ(drawn.size(), 90u);
    EXPECT_EQ(*drawn.begin(), 1);

    // A leftover row in a third spelling with a lower count: the next number must follow the
    // highest, giving 91, and not 4.
    db.execute("INSERT INTO FIELDCOUNTERS VALUES ('New', 'lopnr', 3)");
    EXPECT_EQ(drawNumber("new", "lopnr"), 91);
}

TEST_F(SiteServicesTest, CountersAndAuditRowsSurviveTheUsersRollback)
{
    // Opens a transaction on the user's connection that is still pending while the number is drawn
    // and the log written.
    hostDb.execute("UPDATE TRKLINIK SET ORT = 'Umeå'");
    const int number = drawNumber("Kunder", "patientnr");
    WriteLog("UNLOCKPATIENT", "a-b/c\r\n'd'\"", 7);
    hostDb.rollback();
    EXPECT_EQ(drawNumber("Kunder", "patientnr"), number + 1);
    // The action is cut to ten characters, and hyphen, slash, line break and quotes are removed
    // from the text, leaving abcd.
    EXPECT_THAT(auditLog(), ElementsAre("UNLOCKPATI|7|abcd"));
}

TEST_F(SiteServicesTest, TheClinicsPlaceIsReadWithoutDroppingUnsavedWork)
{
    const QString clinic = hostDb.text("SELECT KLINIK FROM TRKLINIK ORDER BY KLINIKNR LIMIT 1");
    hostDb.execute("UPDATE TRKLINIK SET ORT = 'Umeå'");
    EXPECT_EQ(GetClinicPlace(hostDb), "Umeå");
    // A blank place counts as none, so the clinic's name is given in its stead.
    hostDb.execute("UPDATE TRKLINIK SET ORT = ' '");
    EXPECT_EQ(GetClinicPlace(hostDb), clinic);
    hostDb.commit();
    // The blank arrives through the other connection, so the reads above neither rolled back nor
    // replaced the pending change.
    EXPECT_EQ(db.text("SELECT ORT FROM TRKLINIK ORDER BY KLINIKNR LIMIT 1"), " ");
    // Renaming is part of the transaction in PostgreSQL, so the rollback below gives the table its
    // name back.
    hostDb.execute("ALTER TABLE TRKLINIK RENAME TO AWAY");
    EXPECT_EQ(GetClinicPlace(hostDb), "[Ingen funnen]");
    hostDb.rollback();
}

TEST_F(SiteServicesTest, AnAuditRowIsWrittenEvenWhenItsInstantIsTaken)
{
    // nextval is not undone when an insert fails, so the sequence counts attempts. Attempts 1 and
    // 2 clash and 3 succeeds: the first WriteLog needs three tries, and the next two get through
    // at once.
    db.execute("CREATE SEQUENCE TRIES; CREATE FUNCTION CLASH() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "IF nextval('tries') < 3 THEN RAISE unique_violation; END IF; RETURN NEW; END $$; "
               "CREATE TRIGGER CLASH BEFORE INSERT ON LOGGTBL FOR EACH ROW EXECUTE FUNCTION CLASH()");
    for (const char* text : {"1", "2", "3"})
        WriteLog("Sparar", text, 5);
    EXPECT_THAT(auditLog(), ElementsAre("Sparar|5|1", "Sparar|5|2", "Sparar|5|3"));
    EXPECT_THAT(prompts.texts(), IsEmpty());

    db.execute("DROP TABLE LOGGTBL");
    WriteLog("Sparar", "4", 5);
    EXPECT_TRUE(prompts.lastText().endsWith("- LOGG -"));
}

TEST_F(SiteServicesTest, TheHiddenLogNamesThePatientWhoWasPassed)
{
    const int active = addPatient("A", "A", "111111-1111");
    const int other = addPatient("B", "B", "222222-2222");
    setAuditSource([&] { return AuditSource{&db, QString(30, 'u'), "2.1", 6, active}; });
    // Turns the ordinary log off; the hidden one has its own switch and goes on recording.
    SetCounterSetting("LOGG", "ONOFF", 0);
    // The patient passed is logged, not the active one. Zero stands for the active patient, and
    // 99, which has no record, keeps its number with an error word for the personal number.
    for (int patient : {other, 0, 99})
        WriteLog("Raderat", "x", patient);
    // With both logs off the fourth call leaves no row, hence three below.
    SetCounterSetting("HIDDENLOGG", "ONOFF", 0);
    WriteLog("Raderat", "x", other);

    EXPECT_THAT(auditLog(), IsEmpty());
    EXPECT_THAT(
        db.texts("SELECT concat_ws('|', PATNR, PERSNR, INFOTOLOGG) FROM HIDDENLOGGTBL ORDER BY LOGGDT"),
        ElementsAre("2|222222-2222|x v2.1", "1|111111-1111|x v2.1", "99|ERRORINGETPNR|x v2.1"));
}

TEST_F(SiteServicesTest, WakingReopensWhatWasOpenOrEndsTheProgram)
{
    // Watched but never opened, so waking must leave it closed and count two connections, not
    // three.
    Connection closed(database.settings());
    Reconnection reconnection;
    QStringList calls;
    reconnection.frestoredatabaseconnectioncallbackfunktion = [&] { calls << "restore"; };
    reconnection.terminate = [&] { calls << "terminate"; };
    reconnection.watch("host", hostDb);
    reconnection.watch("own", db);
    reconnection.watch("closed", closed);

    reconnection.suspend();
    EXPECT_FALSE(hostDb.isOpen() || db.isOpen());
    reconnection.reconnect();
    EXPECT_TRUE(hostDb.isAlive() && db.isAlive() && !closed.isOpen());
    EXPECT_TRUE(prompts.lastText().startsWith("Programmet har återanslutit 2 anslutningar"));

    reconnection.suspend();
    // A host that is a folder path makes the client library look for a socket there; none exists,
    // so opening fails without any network.
    db.setSettings({.host = scratchFolder(), .password = "secret"});
    prompts.answer(Answer::No);
    reconnection.reconnect();
    // The single restore stems from the first, successful round; the second ends in terminate
    // without restoring.
    EXPECT_THAT(calls, ElementsAre("restore", "terminate"));
    EXPECT_TRUE(prompts.shown("Det gick inte att återansluta own!"));
    EXPECT_FALSE(prompts.shown("secret"));
}

/// A lost connection that cannot be had again, and whose retry the user declines, keeps neither the
/// others from being reconnected nor the program from saying so and reading anew.
TEST_F(SiteServicesTest, ALostConnectionThatStaysClosedLeavesTheOthersReconnectedAndAnnounced)
{
    Connection unreachable({.host = scratchFolder(), .password = "secret"});
    Reconnection reconnection;
    QStringList calls;
    reconnection.frestoredatabaseconnectioncallbackfunktion = [&] { calls << "restore"; };
    // Watched ahead of the host connection, so its failure comes before the other's turn.
    reconnection.watch("unreachable", unreachable);
    reconnection.watch("host", hostDb);
    // Closed without suspend, which makes it a lost connection for reconnectLost.
    hostDb.close();

    prompts.answer(Answer::No);
    reconnection.reconnectLost();
    EXPECT_TRUE(prompts.shown("Databasanslutningen har avbrutits på ett felaktigt sätt!"));
    EXPECT_TRUE(hostDb.isAlive() && !unreachable.isOpen());
    EXPECT_TRUE(prompts.lastText().startsWith("Programmet har återanslutit 1 anslutningar"))
        << prompts.texts().join('|').toStdString();
    EXPECT_THAT(calls, ElementsAre("restore"));
}

TEST_F(SiteServicesTest, QueryHelpersFillListsAndNameTheTableThatFailed)
{
    QComboBox combo;
    FillComboFromSql(db, "SELECT * FROM PATBILDKATEGORI ORDER BY KATNR", combo, "KATEGORI", "KATNR", 3);
    EXPECT_EQ(combo.itemText(0), "Alla");
    EXPECT_EQ(combo.currentText(), "Panorama");
    // The message names the table taken from the statement, without the WHERE part that follows
    // it.
    FillComboFromSql(db, "SELECT * FROM NOWHERE WHERE 1 = 1", combo, "A", "B");
    EXPECT_TRUE(prompts.lastText().startsWith("Det gick inte att öppna tabellen NOWHERE!\r\r"));
    EXPECT_EQ(SelectMaxValue(db, "KUNDER", "PATIENTNR"), 1);
    EXPECT_EQ(SelectMaxValue(db, "KUNDER", "NOPE"), std::nullopt);

    QTextDocument document;
    QueryToRichEditTable({"Nr", "Kategori"}, db.rows("VALUES (100, 'Foto'), (2, NULL)"),
                         QTextCursor(&document), {});
    // Columns are as wide as their longest entry plus two: 100 gives 5 and Kategori gives 10. NULL
    // becomes blanks, so the last row still fills 15 characters.
    EXPECT_EQ(document.toPlainText(), "Nr   Kategori  \n100  Foto      \n2              \n");
}

} // namespace
} // namespace orvand
