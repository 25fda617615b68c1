/*
 * Keeps numbers and texts in one table: a number sits in COUNTER under TABLENAME and FIELDNAME, a
 * text sits in FIELDNAME under TABLENAME alone. Writers open a transaction, take the turn for
 * their name, and only then read and store, since a value read before the turn could be outdated
 * by the time it is used. Plain reads take no turn.
 */
#include "core/site/FieldCounters.h"

#include "core/db/ChangedRow.h"
#include "platform/database/Transaction.h"

namespace orvand {

// The table has no key, since lists may repeat an item. Writers of one name therefore take turns,
// so that two workstations cannot both insert its first row.
void takeCounterTurn(Connection& db, const QString& name)
{
    // The lock lasts until the transaction ends, so outside one it would be gone after this
    // statement. Names that differ only in case share a turn.
    db.execute("SELECT pg_advisory_xact_lock(1, hashtext(:name))", {{"name", name.toLower()}});
}

namespace {

void store(Connection& db, const Params& values, const Params& key)
{
    // Two writers could both update nothing and both insert, so callers take the turn first.
    if (db.update("FIELDCOUNTERS", values, key) == 0)
        db.insert("FIELDCOUNTERS", key + values);
}

QVariant highest(Connection& db, const QString& section, const QString& key)
{
    // MAX gives a null, not an empty result, when no row matches.
    return db.scalar("SELECT MAX(COUNTER) FROM FIELDCOUNTERS WHERE TABLENAME = :section AND FIELDNAME = :key",
                     {{"section", section}, {"key", key}});
}

} // namespace

int GetFieldCounter(Connection& db, const QString& section, const QString& key)
{
    const QVariant value = highest(db, section, key);
    return value.isNull() ? -1 : value.toInt();
}

void SetFieldCounter(Connection& db, const QString& section, const QString& key, int value,
                     std::optional<int> shown)
{
    db.asBookkeeping([&] {
        Transaction transaction(db);
        takeCounterTurn(db, section + '/' + key);
        // With 5 shown and 9 to store, a stored 7 is refused, while a stored 9 passes because the
        // wanted value is already there. A missing row counts as -1.
        if (const int stored = GetFieldCounter(db, section, key);
            shown && stored != *shown && stored != value)
            refuseChangedElsewhere();
        store(db, {{"COUNTER", value}}, {{"TABLENAME", section}, {"FIELDNAME", key}});
        transaction.keep();
    });
}

QString GetTableValue(Connection& db, const QString& key, const QString& fallback)
{
    return db.texts("SELECT FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = :key", {{"key", key}})
        .value(0, fallback);
}

void SetTableValue(Connection& db, const QString& key, const QString& value,
                   const std::optional<QString>& shown)
{
    db.asBookkeeping([&] {
        Transaction transaction(db);
        takeCounterTurn(db, key);
        if (shown) {
            const QString stored = GetTableValue(db, key, *shown);
            if (stored != *shown && stored != value)
                refuseChangedElsewhere();
        }
        store(db, {{"FIELDNAME", value}, {"COUNTER", -1}}, {{"TABLENAME", key}});
        transaction.keep();
    });
}

int NextFieldCounter(Connection& db, const QString& table, const QString& column)
{
    return db.asBookkeeping([&] {
        Transaction transaction(db);
        takeCounterTurn(db, table + '/' + column);
        // A null reads as 0 and a stored -1 is raised to 0, so both give 1 first; 41 gives 42.
        const int number = std::max(0, highest(db, table, column).toInt()) + 1;
        store(db, {{"COUNTER", number}}, {{"TABLENAME", table}, {"FIELDNAME", column}});
        transaction.keep();
        return number;
    });
}

} // namespace orvand
