#pragma once
// Connects a report's filter box to the database: its values come from a column, and its ticks become
// conditions with bound values.

#include "platform/database/Row.h"

namespace orvand {

class Connection;
class TUppfoljning;

/// Lines that continue a WHERE clause, and their values.
struct SqlConditions {
    QStringList lines{};
    Params params{};

    void add(const QString& condition, const Params& values = {})
    {
        lines << "AND " + condition;
        params += values;
    }
    QString text() const { return lines.join('\n'); }
};

/// Lists the distinct values of the box's column; a failure is shown and leaves the list empty.
void FillFilterValues(Connection& db, TUppfoljning& box);
bool HasCheckedValues(const TUppfoljning& box);
/// Adds nothing unless the box itself is ticked.
void AddFilterCriteria(SqlConditions& conditions, const TUppfoljning& box);

} // namespace orvand
