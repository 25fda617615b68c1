/*
 * Checks the database layer against a running PostgreSQL server: values, sorting, transactions,
 * lost connections, lock waits, linked queries, read-only connections and connection settings.
 * Many tests use two connections. write() inserts through hostDb, where the work stays pending
 * until a commit, and saved() reads through db, so it sees only what has been committed. The order
 * of the writes, commits and reads is therefore what these tests are about.
 */
#include "core/db/Catalogue.h"
#include "core/db/TUlvAdoQuery.h"
#include "platform/database/ConnectionThread.h"
#include "platform/database/Transaction.h"
#include "support/core/TestSite.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConnectionTest : public SiteTest {
protected:
    // A number written twice breaks the key of the table, which the test of failed statements
    // relies on.
    void write(int number) { hostDb.insert("VGKLINIK", {{"VARDGIVARNR", 9}, {"KLINIKNR", number}}); }
    QList<int> saved()
    {
        return db.integers("SELECT KLINIKNR FROM VGKLINIK WHERE VARDGIVARNR = 9 ORDER BY 1");
    }
    QStringList namesLike(const QString& pattern)
    {
        // The pattern is bound as it is, so a caller who wants % or _ taken literally must escape
        // it first.
        return db.texts("SELECT EFTERNAMN FROM KUNDER WHERE EFTERNAMN LIKE :name ORDER BY EFTERNAMN",
                        {{"name", pattern}});
    }
};

TEST_F(ConnectionTest, ValuesComeBackAsTheyWereStored)
{
    // Would end the SQL string or look like a placeholder if the value were pasted into the
    // statement instead of bound.
    const QString hostile = "å'); DROP TABLE KUNDER; -- :x ? \\ \"";
    // The length is given because the first byte is zero, where a C string would end.
    const QByteArray bytes("\0\\'\xff", 4);
    // One hour forward would move it into July, so a conversion between time zones shows at once.
    // The milliseconds must survive too.
    const QDateTime summerNight(QDate(2024, 6, 30), QTime(23, 59, 58, 123));
    db.execute("CREATE TABLE T (A TEXT, B BYTEA, C TIMESTAMP, D FLOAT, E VARCHAR(1), F INT, G DATE, H TEXT)");
    // An empty optional and a null date are stored as NULL, but a null QString is stored as empty
    // text.
    db.insert("T", {{"A", hostile},
                    {"B", bytes},
                    {"C", summerNight},
                    {"D", 0.1 + 0.2},
                    {"E", true},
                    {"F", std::optional<int>()},
                    {"G", QDate()},
                    {"H", QString()}});

    // Placeholders match names without regard to case, while ':a ?' inside quotes and the ::text
    // cast are left alone. Lists are bound as arrays, and since nothing equals any element of an
    // empty one, the NOT condition holds.
    const Row row =
        *db.row("SELECT *, ':a ?' AS LITERAL, C::text AS SHOWN FROM T WHERE A = ANY(:TEXTS) "
                "AND 2 = ANY(:numbers) AND NOT 2 = ANY(:none) AND E = 'T'",
                {{"texts", QStringList{"", hostile}}, {"numbers", QList{1, 2}}, {"none", QList<int>()}});
    EXPECT_EQ(row.text("a"), hostile);
    EXPECT_EQ(row.bytes("B"), bytes);
    EXPECT_EQ(row.dateTime("C"), summerNight);
    EXPECT_EQ(row.text("SHOWN"), "2024-06-30 23:59:58.123");
    // Compared exactly: the sum is 0.30000000000000004, which fewer than 17 digits would not bring
    // back.
    EXPECT_EQ(row.real("D"), 0.1 + 0.2);
    EXPECT_EQ(row.text("LITERAL"), ":a ?");
    EXPECT_TRUE(row.flag("E") && row.isNull("F") && row.isNull("G") && !row.isNull("H"));
    EXPECT_THROW(row.text("MISSING"), Error);
    EXPECT_THROW(db.rows("SELECT :unbound"), Error);
    // A table name cannot be bound like a value, so insert() has to refuse one that is not a plain
    // name.
    EXPECT_THROW(db.insert("T; DROP TABLE T", {{"F", 1}}), Error);
}

TEST_F(ConnectionTest, TextIgnoresCaseAndSortsInSwedish)
{
    for (const char* name : {"Öst", "åberg", "Zorn", "Ärlig", "aberg", "Berg", "Å%_\\"})
        addPatient("A", name);
    // Å, ä and ö come after z in Swedish, and upper and lower case sort together.
    EXPECT_THAT(namesLike("%"), ElementsAre("aberg", "Berg", "Zorn", "Å%_\\", "åberg", "Ärlig", "Öst"));
    // Case is ignored but the ring is not, so aberg does not match.
    EXPECT_THAT(namesLike("ÅB%"), ElementsAre("åberg"));
    // With the name escaped, only the % added at the end is a wildcard.
    EXPECT_THAT(namesLike(escapeLike("å%_\\") + '%'), ElementsAre("Å%_\\"));
    EXPECT_THAT(db.texts("SELECT EFTERNAMN FROM KUNDER WHERE EFTERNAMN = :n", {{"n", "ÅBERG"}}),
                ElementsAre("åberg"));
}

TEST_F(ConnectionTest, AFailedStatementKeepsEarlierUnsavedWork)
{
    hostDb.rows("SELECT * FROM KUNDER");
    EXPECT_THROW(hostDb.execute("UPDATE NOWHERE SET A = 1"), DatabaseError);
    // Neither the read nor the failed update may leave a transaction open.
    EXPECT_FALSE(hostDb.inTransaction());

    write(1);
    // PostgreSQL gives up a whole transaction after an error unless it is rolled back to a
    // savepoint. Row 1 must survive this and the failed read below, so each failure has to be
    // undone on its own.
    EXPECT_THAT([&] { write(1); },
                testing::Throws<DatabaseError>(testing::Property(&DatabaseError::isDuplicateKey, true)));
    EXPECT_THROW(hostDb.rows("SELECT :a FROM NOWHERE", {{"a", 1}}), DatabaseError);
    write(2);
    EXPECT_THAT(saved(), IsEmpty());
    hostDb.commit();
    EXPECT_THAT(saved(), ElementsAre(1, 2));
}

TEST_F(ConnectionTest, AGuardUndoesOnlyItsOwnWork)
{
    write(1);
    {
        // Leaves its block without commit() or keep(), which undoes 2 and also 3: the commit of
        // the inner guard counts only within this one.
        Transaction abandoned(hostDb);
        write(2);
        Transaction inner(hostDb);
        write(3);
        inner.commit();
    }
    {
        Transaction kept(hostDb);
        write(4);
        // Ends the guard without undoing 4 but does not commit it either, so the row stays pending
        // beside 1.
        kept.keep();
    }
    EXPECT_THAT(saved(), IsEmpty());
    Transaction last(hostDb);
    write(5);
    // The commit of this guard saves everything still pending on the connection, so 1 and 4 are
    // stored together with 5.
    last.commit();
    EXPECT_THAT(saved(), ElementsAre(1, 4, 5));
}

TEST_F(ConnectionTest, WorkLostWithTheConnectionIsNeverReportedAsSaved)
{
    write(1);
    // The second argument lets the server wait up to 60000 ms for the session to end, so the check
    // below does not run ahead of it.
    db.execute("SELECT pg_terminate_backend(:pid, 60000)",
               {{"pid", hostDb.integer("SELECT pg_backend_pid()")}});
    EXPECT_FALSE(hostDb.isAlive());
    EXPECT_FALSE(hostDb.isOpen());

    hostDb.open();
    write(2);
    // Row 1 went with the old session. The commit must fail though 2 was written on the new one,
    // or the caller would believe that both were saved. The failure also drops 2, and the
    // connection can then be used for 3.
    EXPECT_THROW(hostDb.commit(), DatabaseError);
    write(3);
    hostDb.commit();
    EXPECT_THAT(saved(), ElementsAre(3));
}

TEST_F(ConnectionTest, WaitingForTheOtherConnectionsLockEndsAndSaysWhyInSwedish)
{
    // Left uncommitted, so the rows stay locked and the update from db waits until its time is up.
    hostDb.execute("UPDATE TRKLINIK SET ORT = 'Umeå'");
    EXPECT_THAT([&] { db.execute("UPDATE TRKLINIK SET ORT = 'Lund'"); },
                testing::Throws<DatabaseError>(testing::AllOf(
                    testing::Property(&DatabaseError::isLockTimeout, true),
                    testing::Property(&DatabaseError::message,
                                      QString("Uppgifterna ändras just nu på en annan arbetsstation och kan "
                                              "sparas först när de har sparats där.")))));
}

TEST_F(ConnectionTest, ADetailQueryFollowsItsMaster)
{
    const int patient = addPatient();
    db.insert("BESBILDER", {{"PATIENTNR", patient}, {"KATNR", 7}});
    TUlvAdoQuery master(db, "SELECT * FROM KUNDER WHERE PATIENTNR = :nr");
    TUlvAdoQuery detail(db, "SELECT * FROM BESBILDER WHERE PATIENTNR =:patientnr AND KATNR =:katnr", &master);
    detail.bind("katnr", 7).bind("patientnr", patient);

    master.bind("nr", patient + 1).Open();
    // The master found no patient, so the detail is empty even though its own patientnr is bound
    // to one that has a row.
    EXPECT_THAT(detail.Open(), IsEmpty());
    master.bind("NR", patient).Open();
    // While the master stands on a row, its value wins over the -1 bound here. KATNR keeps the 7
    // bound earlier.
    EXPECT_EQ(detail.bind("patientnr", -1).Open().size(), 1);

    detail.setSQL("DELETE FROM BESBILDER WHERE PATIENTNR = :patientnr");
    EXPECT_FALSE(detail.isOpen());
    // One deleted row shows that the new statement also takes patientnr from the master and not
    // the -1.
    EXPECT_EQ(detail.ExecSQL(), 1);
}

TEST_F(ConnectionTest, AConnectionThatRefusesWritesStillReads)
{
    // Writes from within a SELECT, so the text of the statement does not give it away.
    db.execute("CREATE FUNCTION sneak() RETURNS INT LANGUAGE SQL AS "
               "'INSERT INTO VGKLINIK (VARDGIVARNR, KLINIKNR) VALUES (9, 1) RETURNING 1'");
    Connection reader(database.settings(), Connection::Mode::Standing);
    reader.refuseWrites("Nej.");
    // The refusal must hold again after the connection has been closed and opened anew.
    for (int opening = 0; opening < 2; ++opening) {
        reader.close();
        reader.open();
        EXPECT_EQ(reader.integer("SELECT COUNT(*) FROM VGKLINIK WHERE VARDGIVARNR = 9"), 0);
        // Gives the SQLSTATE and the first four characters of the message, or "written" if nothing
        // was thrown. 25006 is PostgreSQL's code for a write in a read-only transaction.
        const auto refusal = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const DatabaseError& error) {
                return error.sqlState() + ' ' + error.message().left(4);
            }
            return QString("written");
        };
        EXPECT_EQ(refusal([&] {
                      reader.insert("VGKLINIK", {{"VARDGIVARNR", 9}, {"KLINIKNR", 2}});
                  }),
                  "25006 Nej.");
        EXPECT_EQ(refusal([&] { reader.execute("DELETE FROM VGKLINIK"); }), "25006 Nej.");
        // A statement that only looks like reading is refused by the server.
        EXPECT_TRUE(refusal([&] { reader.integer("SELECT sneak()"); }).startsWith("25006"));
        reader.commit();
        EXPECT_THAT(saved(), IsEmpty());
    }
}

TEST_F(ConnectionTest, AConnectionThreadReadsSavedWorkAndHandsOverItsFailures)
{
    ConnectionThread side(database.settings());
    // Each call queues a read on the thread's own connection and returns a future, so nothing has
    // been waited for yet.
    const auto savedThere = [&] {
        return side.run([](Connection& there) {
            return there.integers("SELECT KLINIKNR FROM VGKLINIK WHERE VARDGIVARNR = 9 ORDER BY 1");
        });
    };
    write(1);
    auto unsaved = savedThere();
    auto failing = side.run([](Connection& there) { return there.integer("SELECT A FROM NOWHERE"); });
    // Must be fetched before the commit below, or the read could come late enough to see the row.
    EXPECT_THAT(unsaved.get(), IsEmpty());
    EXPECT_THROW(failing.get(), DatabaseError);
    hostDb.commit();
    // Also shows that the failed job did not stop the thread from taking more.
    EXPECT_THAT(savedThere().get(), ElementsAre(1));

    ConnectionSettings nowhere = database.settings();
    nowhere.database += "_missing";
    ConnectionThread unreachable(nowhere);
    // The second attempt shows that a failed opening is reported again, and not only to the first
    // caller.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(unreachable.run([](Connection& there) { return there.integer("SELECT 1"); }).get(),
                     DatabaseError);
}

TEST_F(ConnectionTest, TheCatalogueKnowsTablesColumnsAndWidths)
{
    EXPECT_TRUE(checkIfTableExists(db, "Kunder") && checkIfFieldExists(db, "KUNDER", "PatLocked"));
    EXPECT_FALSE(checkIfTableExists(db, "NO SUCH") || checkIfFieldExists(db, "KUNDER", "NOPE") ||
                 checkIfFieldExists(db, "NOPE", "NOPE"));
    EXPECT_EQ(columnWidths(db, "LOGGTBL").value("PRGPOS"), 100);
}

TEST(ConnectionSettingsTest, SurviveAsAStringAndHideThePassword)
{
    // Spaces, quotes and a backslash have to be escaped in the string, and the password contains
    // what looks like a setting of its own.
    const ConnectionSettings settings{"127.0.0.1",   freePort(),   "a b", "o'hara",
                                      "x\\' host=y", "/c a's.pem", true};
    const ConnectionSettings read = ConnectionSettings::fromString(settings.toString());
    EXPECT_EQ(
        std::tie(read.host, read.port, read.database, read.user, read.password, read.caFile, read.allowPlain),
        std::tie(settings.host, settings.port, settings.database, settings.user, settings.password,
                 settings.caFile, settings.allowPlain));
    EXPECT_FALSE(settings.toStringWithoutPassword().contains("host=y"));
    // Nothing listens on the free port, and a connection that cannot be made counts as lost.
    EXPECT_THAT([&] { Connection(settings).open(); },
                testing::Throws<DatabaseError>(testing::Property(&DatabaseError::isConnectionLost, true)));
}

} // namespace
} // namespace orvand
