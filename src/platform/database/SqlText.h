#pragma once
// The text side of statements: named parameters, LIKE patterns and identifiers.
// Text columns compare without case and sort in Swedish order by their collation. PostgreSQL
// refuses LIKE under such a collation, so `LIKE :name` is rewritten here to a form that agrees with it.

#include "platform/database/Row.h"

namespace orvand {

/// Makes `text` match only itself in a LIKE pattern: `{"name", escapeLike(typed) + "%"}`.
QString escapeLike(const QString& text);

/// A condition that can use the column's index, which LIKE alone cannot. Bind it with prefixParams.
QString beginsWith(const QString& column, const QString& parameter);
Params prefixParams(const QString& parameter, const QString& prefix);

/// Gives `name` back if it is a plain table or column name (or `table.column`), and throws otherwise.
QString sqlIdentifier(const QString& name);

struct BoundStatement {
    QString sql; ///< With one `?` for each of the values.
    QVariantList values;
};

/// Names are matched without regard to case, the last one given wins, and a missing one throws.
BoundStatement bindParameters(const QString& sql, const Params& params);

} // namespace orvand
