/*
 * Saves an edited row by comparing three states of each changed column: what was loaded, what the
 * table holds now and what the user wants. store() first narrows the wanted values to the changed
 * ones, then locks and reads the row within a transaction, and updates it only when no comparison
 * refuses. Each refusal is a throw, which leaves store() before the work is kept. All comparisons
 * go through sameStoredValue(), so a difference of type alone is no change.
 */
#include "core/db/ChangedRow.h"

#include "core/db/ChangedElsewhere.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

bool isFlag(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool;
}

bool flagOf(const QVariant& value)
{
    // Anything other than a true flag or "T" in either case counts as false, also NULL and "", so
    // a NULL flag equals one that is off.
    return isFlag(value) ? value.toBool() : value.toString().compare("T", Qt::CaseInsensitive) == 0;
}

bool isBytes(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray;
}

bool isTime(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

/// A NULL from the database still converts to its type's default, such as "0".
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

bool sameStoredValue(const QVariant& one, const QVariant& other)
{
    // One side of the type is enough, since a window may give "T" where the table gives true; both
    // are then converted to that type.
    if (isFlag(one) || isFlag(other))
        return flagOf(one) == flagOf(other);
    // A day is its midnight, whichever of the two a column or a field gives.
    if (isTime(one) || isTime(other))
        return one.toDateTime() == other.toDateTime();
    if (isBytes(one) || isBytes(other))
        return one.toByteArray() == other.toByteArray();
    // Numbers are compared as text: 5 equals "5", but "5.0" differs from "5".
    return textOf(one) == textOf(other);
}

void refuseChangedElsewhere()
{
    throw ChangedElsewhere(changedRowExplanation());
}

void refuseRemovedElsewhere()
{
    // Nothing to go back to here: the user's work is all that is left of the row.
    throw ChangedElsewhere(TranslateText("Uppgifterna har raderats från en annan arbetsstation!") + '\r' +
                           TranslateText("Ingenting har sparats, och dina ändringar finns kvar."));
}

void refuseLockedElsewhere()
{
    throw ChangedElsewhere(TranslateText(lockedElsewhereText()) + '\r' +
                           TranslateText("Ingenting har sparats, och dina ändringar finns kvar."));
}

ChangedRow::ChangedRow(QString table, Params key, Params loaded)
    : table_(std::move(table)), key_(std::move(key)), loaded_(std::move(loaded))
{
}

const QVariant* ChangedRow::loadedValue(const QString& column) const
{
    // The case of the name is ignored, so a loaded "NAMN" answers for a wanted "namn".
    const auto found = std::ranges::find_if(
        loaded_, [&](const Param& each) { return each.name.compare(column, Qt::CaseInsensitive) == 0; });
    // The pointer leads into loaded_ and is valid only as long as this object.
    return found == loaded_.end() ? nullptr : &found->value;
}

Params ChangedRow::changes(const Params& wanted) const
{
    Params changed;
    for (const Param& column : wanted) {
        const QVariant* loaded = loadedValue(column.name);
        if (!loaded || !sameStoredValue(*loaded, column.value))
            changed.append(column);
    }
    return changed;
}

Row ChangedRow::lock(Connection& db, const QStringList& columns) const
{
    // The constant keeps the select list from being empty when the caller asks for no columns and
    // only wants the lock.
    QStringList selected{"1 AS FOUND"};
    for (const QString& column : columns)
        selected << sqlIdentifier(column);
    QStringList conditions;
    // Each key column lends its name to its placeholder, so key_ serves as the parameters
    // unchanged. It must hold at least one column, and a NULL key value matches no row.
    for (const Param& column : key_)
        conditions << sqlIdentifier(column.name) + " = :" + column.name;
    std::optional<Row> row;
    try {
        row = db.row("SELECT " + selected.join(", ") + " FROM " + sqlIdentifier(table_) + " WHERE " +
                         conditions.join(" AND ") + " FOR UPDATE",
                     key_);
    } catch (const DatabaseError& error) {
        // Only the lock timeout becomes a refusal that keeps the window open; other database
        // errors pass on as they are.
        if (error.isLockTimeout())
            refuseLockedElsewhere();
        throw;
    }
    if (!row)
        refuseRemovedElsewhere();
    return *row;
}

Params ChangedRow::store(Connection& db, const Params& wanted) const
{
    const Params changed = changes(wanted);
    QStringList checked;
    for (const Param& column : changed) {
        if (loadedValue(column.name))
            checked << column.name;
    }

    // The lock makes a save of another workstation wait until this one is stored, and then read it.
    Transaction work(db);
    const Row stored = lock(db, checked);
    // With "A" loaded and "B" wanted, a stored "A" is overwritten, a stored "B" passes, and a
    // stored "C" refuses the save.
    for (const Param& column : changed) {
        const QVariant* loaded = loadedValue(column.name);
        // The same change made elsewhere is no conflict.
        if (loaded && !sameStoredValue(stored.value(column.name), *loaded) &&
            !sameStoredValue(stored.value(column.name), column.value))
            refuseChangedElsewhere();
    }
    // An UPDATE without columns would not be valid SQL.
    if (!changed.isEmpty())
        db.update(table_, changed, key_);
    work.keep();
    return changed;
}

} // namespace orvand
