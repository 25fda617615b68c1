#pragma once
// A row as a window loaded it, written back when its user saves. Only the columns that the user changed
// are written, and only while each still holds what the window loaded: the row is locked and read again
// in the save's own transaction, so that another workstation's change is neither overwritten nor hidden.
// A row that is gone, or a changed column that another has changed too, refuses the whole save with
// ChangedElsewhere, which says so, and nothing of it is written.

#include "platform/database/Connection.h"

namespace orvand {

/// Whether the two would be read from the table as one value: NULL and "" are alike, and a flag is
/// alike to its 'T' or 'F', and a day to its midnight.
bool sameStoredValue(const QVariant& one, const QVariant& other);

/// The refusals, as ChangedElsewhere with what they say to the user.
[[noreturn]] void refuseChangedElsewhere();
[[noreturn]] void refuseRemovedElsewhere();
/// For a row that another workstation holds locked past the wait for it, such as a register page that
/// keeps its dialogs' rows until its "Spara".
[[noreturn]] void refuseLockedElsewhere();

class ChangedRow {
public:
    /// `loaded` holds the row's values as the window showed them; other columns of `wanted` are
    /// written without a check.
    ChangedRow(QString table, Params key, Params loaded);
    ChangedRow(QString table, Params key, const Row& loaded) : ChangedRow(table, key, loaded.toParams()) {}

    /// The values of `wanted` that differ from the loaded ones.
    Params changes(const Params& wanted) const;
    /// Writes changes(wanted) and gives them. Also with none, a row that is gone refuses. Within a
    /// transaction of the caller the row stays locked until that one ends.
    Params store(Connection& db, const Params& wanted) const;
    /// Locks the row and gives what it holds now of `columns`; refuses when it is gone.
    Row lock(Connection& db, const QStringList& columns = {}) const;

private:
    const QVariant* loadedValue(const QString& column) const;

    QString table_;
    Params key_;
    Params loaded_;
};

} // namespace orvand
