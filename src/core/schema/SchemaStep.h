#pragma once
// One step of a schema: something that is made when it is missing.
// In a definition VARCHAR(n) is text that compares without case and sorts in Swedish order, EXACT(n)
// is text that compares as it stands (paths, UIDs, hashes), and FLAG is one character, mostly 'T' or 'F'.

#include "platform/database/Connection.h"

#include <functional>

namespace orvand {

struct SchemaStep {
    enum class Kind { Table, Column, Index, Statement };
    using Work = std::function<void(Connection&)>;

    /// `key` is empty for a table without one.
    static SchemaStep createTable(const QString& table, const QString& columns, const QString& key);
    /// `definition` begins with the column's name.
    static SchemaStep addColumn(const QString& table, const QString& definition);
    static SchemaStep addIndex(const QString& table, const QString& name, const QString& definition);
    /// Runs whenever its stage does, so it must do no harm the second time.
    static SchemaStep statement(const QString& failureText, Work work);

    /// Adds work that is done together with the step, such as filling a new column.
    SchemaStep then(Work work) const;
    SchemaStep then(const QString& statements) const;
    /// The user is told this, translated, when the step fails, in place of the usual sentence.
    SchemaStep reportedAs(std::function<QString()> text) const;
    /// The module can run without what the step makes: a failure is reported, the steps after it
    /// still run, and the step is tried again at the next start.
    SchemaStep tolerated() const;

    bool isNeeded(Connection& db) const;
    /// Wholly or not at all; the commit is left to the caller.
    void apply(Connection& db) const;
    /// Translated.
    QString failureText() const;

    Kind kind;
    QString table;
    QString name;
    QString sql;
    Work work;
    std::function<QString()> report;
    bool essential = true;
};

/// Within a Transaction: waits until no other workstation is changing the schema.
void takeSchemaTurn(Connection& db);

} // namespace orvand
