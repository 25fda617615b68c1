/*
 * Builds the statements that read the log table, all starting from kOwnRows and adding bound
 * conditions after it. The two lists supply values to choose from, and loggedRows fetches the rows
 * and then masks locked patients.
 */
#include "output/reports/AuditQuery.h"

namespace orvand {
namespace {

// The parentheses keep the OR apart from the conditions that are appended directly after it.
const QString kOwnRows = " WHERE (APP_NAME IS NULL OR APP_NAME = 6) ";

/// By AuditCriteria::Order.
constexpr const char* kOrders[] = {"LOGGDT", "LOGGDT DESC", "UNAME, LOGGDT", "UACTION, LOGGDT"};

SqlConditions within(const DateRange& days)
{
    SqlConditions conditions;
    // The last day counts in full: a range to 31 January becomes "before 1 February", which takes
    // in 31 January 23:59.
    conditions.add("LOGGDT >= :firstday AND LOGGDT < :dayafter",
                   {{"firstday", days.from}, {"dayafter", days.to.addDays(1)}});
    return conditions;
}

QStringList distinct(Connection& db, const QString& column, const SqlConditions& conditions)
{
    return db.texts("SELECT DISTINCT " + column + " FROM LOGGTBL" + kOwnRows + conditions.text() +
                        " ORDER BY 1",
                    conditions.params);
}

} // namespace

QStringList loggedUsers(Connection& db, const DateRange& days)
{
    SqlConditions conditions = within(days);
    // The test for NULL is needed because NOT (NULL LIKE ...) is not true in SQL and would drop
    // logins without a text.
    conditions.add("(UACTION <> 'LOGIN' OR PRGPOS IS NULL OR NOT (PRGPOS LIKE :failed))",
                   {{"failed", "Failed%"}});
    return distinct(db, "UNAME", conditions);
}

QStringList loggedActions(Connection& db, const DateRange& days)
{
    return distinct(db, "UACTION", within(days));
}

Rows loggedRows(Connection& db, const LockPolicy& policy, const AuditCriteria& criteria)
{
    SqlConditions conditions = criteria.days ? within(*criteria.days) : SqlConditions();
    if (!criteria.users.isEmpty())
        conditions.add("UNAME = ANY(:users)", {{"users", criteria.users}});
    if (!criteria.actions.isEmpty())
        conditions.add("UACTION = ANY(:actions)", {{"actions", criteria.actions}});
    if (criteria.personalNumber) {
        conditions.add("PERSONNR = :personnr", {{"personnr", *criteria.personalNumber}});
        excludeHiddenPatients(conditions, db, policy);
    }
    // The left join keeps log rows that have no matching patient.
    const QString sql =
        "SELECT LOGGDT, UACTION, PRGPOS, UNAME, PERSONNR, F_RNAMN || ' ' || EFTERNAMN AS NAMN, PATIENTNR "
        "FROM LOGGTBL LEFT JOIN KUNDER ON PATIENTNR = PATNR" +
        kOwnRows + conditions.text() + " ORDER BY " + kOrders[int(criteria.order)];
    Rows rows;
    try {
        rows = db.rows(sql, conditions.params);
    } catch (const DatabaseError& error) {
        throw Error(error.message() + "\r\r" + sql);
    }

    // The returned patient numbers decide which rows also lose their free text below.
    const QSet<int> hidden = ApplyLockedPatientFilter(db, policy, rows);
    // The free text may name her, or a file that does.
    for (Row& row : rows)
        if (hidden.contains(row.integer("PATIENTNR")))
            row.set("PRGPOS", "(Låst)");
    return rows;
}

} // namespace orvand
