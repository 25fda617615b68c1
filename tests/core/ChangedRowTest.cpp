/*
 * Checks how a row is saved when someone else may have changed it since it was loaded. ChangedRow
 * holds the values as loaded, and store() writes the fields whose wanted value differs from them.
 * It throws ChangedElsewhere if one of those fields has a new value in the database or the row is
 * gone. In the table of cases db loads the row and makes the change in between, and the other
 * connection saves; the last test lets two saves meet at a real row lock.
 */
#include "core/db/ChangedRow.h"
#include "core/db/ChangedElsewhere.h"
#include "platform/database/Transaction.h"
#include "support/core/TestSite.h"

#include <thread>

namespace orvand {
namespace {

class ChangedRowTest : public SiteTest {
protected:
    ChangedRowTest()
    {
        db.execute("CREATE TABLE T (ID INT PRIMARY KEY, A TEXT, B TEXT, F VARCHAR(1), N INT)");
        db.insert("T", {{"ID", 1}, {"A", "a"}, {"B", "b"}, {"F", false}});
        other.open();
    }

    /// What the window loaded, before the other workstation acted.
    ChangedRow loaded() { return {"T", {{"ID", 1}}, db.row("SELECT * FROM T WHERE ID = 1").value()}; }
    // CONCAT_WS leaves out nulls, so a row without N reads "a|b|F". With the row deleted the text
    // is empty.
    QString stored() { return db.text("SELECT CONCAT_WS('|', A, B, F, N) FROM T"); }
    /// What happened to the save: "saved", or the first line of the refusal.
    QString save(const ChangedRow& row, const Params& wanted)
    {
        try {
            row.store(other, wanted);
            return "saved";
        } catch (const ChangedElsewhere& refusal) {
            // The lines of a message are parted by carriage returns. Any other exception passes
            // through and fails the test.
            return refusal.message().section('\r', 0, 0);
        }
    }

    /// The second workstation.
    Connection other{database.settings()};
};

// The defaults equal what was loaded, a false flag and a null number, so an argument left out
// counts as not changed.
Params wanted(const QString& a, const QString& b, bool flag = false, QVariant number = {})
{
    return {{"A", a}, {"B", b}, {"F", flag}, {"N", std::move(number)}};
}

TEST_F(ChangedRowTest, OnlyWhatTheUserChangedIsWrittenAndNeverOverAnotherChangeOfIt)
{
    const QString changed = "Uppgifterna kan ha ändrats av en annan användare.";
    const QString removed = "Uppgifterna har raderats från en annan arbetsstation!";
    // In the first case the user turns A from a to y while B becomes x elsewhere. B is wanted as
    // it was loaded, so it is not written and the row ends as y|x|F. Two users who both set A to y
    // do not clash, but a deleted row is refused even when the user changed nothing.
    const struct {
        const char* meanwhile;
        Params wanted;
        QString outcome;
        QString stored;
    } cases[] = {
        {"UPDATE T SET B = 'x'", wanted("y", "b"), "saved", "y|x|F"},
        {"UPDATE T SET N = 5", wanted("a", "q"), "saved", "a|q|F|5"},
        {"UPDATE T SET A = 'z'", wanted("y", "b"), changed, "z|b|F"},
        // Text compares without case in the database, but a change of case is a change.
        {"UPDATE T SET A = 'A'", wanted("y", "b"), changed, "A|b|F"},
        // Nothing of a refused save is written, also where it would not clash.
        {"UPDATE T SET A = 'z'", wanted("y", "q", true), changed, "z|b|F"},
        {"UPDATE T SET A = 'y'", wanted("y", "q"), "saved", "y|q|F"},
        {"UPDATE T SET F = 'T'", wanted("a", "b", false, 7), "saved", "a|b|T|7"},
        {"DELETE FROM T", wanted("y", "b"), removed, ""},
        {"DELETE FROM T", wanted("a", "b"), removed, ""},
    };
    for (const auto& [meanwhile, values, outcome, after] : cases) {
        // The case before may have changed or deleted the row, so each starts from a new one.
        db.execute("DELETE FROM T");
        db.insert("T", {{"ID", 1}, {"A", "a"}, {"B", "b"}, {"F", false}});
        // Must be loaded before the meanwhile statement, or there would be no difference to
        // detect.
        const ChangedRow row = loaded();
        db.execute(meanwhile);
        EXPECT_EQ(save(row, values), outcome) << meanwhile;
        EXPECT_EQ(stored(), after) << meanwhile;
    }
}

TEST_F(ChangedRowTest, ChangesAreFoundAsTheTableWouldReadThem)
{
    const QDate day(2026, 3, 1);
    const ChangedRow row("T", {{"ID", 1}},
                         {{"A", QVariant()}, {"F", "F"}, {"N", 3}, {"B", QByteArray("x")}, {"D", day}});
    // Null and empty text, "F" and false, 3 and "3", and a date and its midnight are each the same
    // value to the table.
    const Params same{{"A", ""}, {"F", false}, {"N", "3"}, {"B", QByteArray("x")}, {"D", day.startOfDay()}};
    EXPECT_TRUE(row.changes(same).isEmpty());
    // A space is not empty, and bytes differ by case. A field that was not loaded has no old value
    // to compare with, so it counts as changed.
    const Params different{
        {"A", " "},       {"F", true}, {"N", 4}, {"B", QByteArray("X")}, {"D", day.addDays(1).startOfDay()},
        {"NOT_LOADED", 1}};
    EXPECT_EQ(row.changes(different).size(), different.size());
}

TEST_F(ChangedRowTest, ASaveThatWaitsForAnotherReadsWhatThatOneStored)
{
    const ChangedRow row = loaded();
    // Keeps the row locked from the store below until the commit, which makes the second save
    // wait.
    Transaction first(db);
    row.store(db, wanted("first", "b"));

    QString outcome;
    std::thread second([&] {
        Connection late(database.settings());
        late.open();
        try {
            row.store(late, wanted("second", "b"));
            outcome = "saved";
        } catch (const ChangedElsewhere&) {
            outcome = "refused";
        }
    });
    Connection witness(database.settings());
    witness.open();
    // Commits only when the server shows a session of this database waiting for a lock. An earlier
    // commit could let the second save start afterwards, and the wait would go untested.
    while (!witness.exists("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = "
                           "current_database()"))
        std::this_thread::yield();
    first.commit();
    // The thread writes outcome, so it may be read only after the join.
    second.join();
    // The second save loaded a but finds first once the lock is released, so it must not write
    // over it.
    EXPECT_EQ(outcome, "refused");
    EXPECT_EQ(stored(), "first|b|F");
}

} // namespace
} // namespace orvand
