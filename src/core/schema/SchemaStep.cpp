/*
 * Builds schema steps, decides from the database catalogue whether they are needed, and runs them.
 * The factory functions turn the short column definitions into SQL, and the modifiers return
 * changed copies, so a step can be built up in one chained expression. isNeeded() is asked before
 * apply(), and failureText() is used when either throws.
 */
#include "core/schema/SchemaStep.h"

#include "core/db/Catalogue.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

#include <QRegularExpression>

namespace orvand {
namespace {

// The order matters: the collation is added before EXACT turns into VARCHAR, or exact text would
// get it too. `\K` drops the type from the match, so the collation is inserted after it. "NAMN
// VARCHAR(40), KATALOG EXACT(255), DELETED FLAG" becomes "NAMN VARCHAR(40) COLLATE swedish,
// KATALOG VARCHAR(255), DELETED VARCHAR(1)".
QString withTextTypes(QString definition)
{
    static const QRegularExpression caseBlind(R"(\bVARCHAR\(\d+\)\K)");
    static const QRegularExpression flag(R"(\bFLAG\b)");
    return definition.replace(caseBlind, " COLLATE swedish")
        .replace("EXACT(", "VARCHAR(")
        .replace(flag, "VARCHAR(1)");
}

} // namespace

SchemaStep SchemaStep::createTable(const QString& table, const QString& columns, const QString& key)
{
    const QString constraint =
        key.isEmpty() ? QString() : ", CONSTRAINT PK_" + table + " PRIMARY KEY (" + key + ')';
    return {Kind::Table, table, table,
            "CREATE TABLE " + table + " (" + withTextTypes(columns) + constraint + ')'};
}

SchemaStep SchemaStep::addColumn(const QString& table, const QString& definition)
{
    return {Kind::Column, table, definition.section(' ', 0, 0),
            "ALTER TABLE " + table + " ADD " + withTextTypes(definition)};
}

SchemaStep SchemaStep::addIndex(const QString& table, const QString& name, const QString& definition)
{
    return {Kind::Index, table, name, "CREATE INDEX " + name + " ON " + table + ' ' + definition};
}

SchemaStep SchemaStep::statement(const QString& failureText, Work work)
{
    // For this kind `name` carries the untranslated failure text, which failureText() translates.
    return {Kind::Statement, {}, failureText, {}, std::move(work)};
}

SchemaStep SchemaStep::then(Work more) const
{
    SchemaStep step = *this;
    // Takes the place of work set earlier, so a step has one piece of work.
    step.work = std::move(more);
    return step;
}

SchemaStep SchemaStep::reportedAs(std::function<QString()> text) const
{
    SchemaStep step = *this;
    step.report = std::move(text);
    return step;
}

SchemaStep SchemaStep::tolerated() const
{
    SchemaStep step = *this;
    step.essential = false;
    return step;
}

SchemaStep SchemaStep::then(const QString& statements) const
{
    return then([statements](Connection& db) { db.execute(statements); });
}

// Goes by name alone. A column or index that exists counts as done whatever its definition, so
// editing a definition does not alter databases that already have it.
bool SchemaStep::isNeeded(Connection& db) const
{
    if (kind == Kind::Statement)
        return true;
    // The catalogue lists indexes among the tables.
    return kind == Kind::Column ? !checkIfFieldExists(db, table, name) : !checkIfTableExists(db, name);
}

void SchemaStep::apply(Connection& db) const
{
    Transaction transaction(db);
    if (!sql.isEmpty())
        db.execute(sql);
    if (work)
        work(db);
    // Not reached when the SQL or the work throws, so a new column does not stay behind without
    // its filling.
    transaction.keep();
}

QString SchemaStep::failureText() const
{
    // Built at the time of failure, not when the step was made.
    if (report)
        return report();
    if (kind == Kind::Statement)
        return TranslateText(name);
    if (kind == Kind::Table)
        return TranslateText("Det gick inte att skapa tabellen ") + table;
    return TranslateText(kind == Kind::Column ? "Det gick inte att skapa fältet "
                                              : "Det gick inte att skapa index ") +
           name + TranslateText(" i tabellen ") + table;
}

void takeSchemaTurn(Connection& db)
{
    // The lock belongs to the transaction and is released when that ends. The five-minute limit
    // must be reset, or it would hold for the rest of the transaction.
    db.execute("SET LOCAL lock_timeout = '5min'; SELECT pg_advisory_xact_lock(0, 0); "
               "SET LOCAL lock_timeout TO DEFAULT");
    // Created under the lock, and before the steps, because the text columns refer to it. Level 2
    // ignores case, and a collation must be non-deterministic for = to do so as well.
    if (!db.exists("SELECT 1 WHERE to_regcollation('swedish') IS NOT NULL"))
        db.execute(
            "CREATE COLLATION swedish (provider = icu, locale = 'sv-u-ks-level2', deterministic = false)");
}

} // namespace orvand
