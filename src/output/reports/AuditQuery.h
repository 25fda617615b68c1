#pragma once
// What the audit-log report reads of this program's rows in the log. Failures throw.

#include "output/reports/DateRange.h"
#include "output/reports/ReportLock.h"

namespace orvand {

struct AuditCriteria {
    enum class Order { OldestFirst, NewestFirst, User, Action };

    /// Empty for all.
    QStringList users{};
    QStringList actions{};
    std::optional<DateRange> days{};
    std::optional<QString> personalNumber{};
    Order order = Order::OldestFirst;
};

/// A name that only failed to log in is nobody's.
QStringList loggedUsers(Connection& db, const DateRange& days);
QStringList loggedActions(Connection& db, const DateRange& days);

/// The columns begin with time, action, text, user, personal number and patient. When the statement
/// fails, the error's text ends with it.
Rows loggedRows(Connection& db, const LockPolicy& policy, const AuditCriteria& criteria);

} // namespace orvand
