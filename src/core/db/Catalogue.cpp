/*
 * Looks names up in PostgreSQL's system catalogue, where to_regclass turns an unknown name into
 * NULL, so that the query finds no row.
 */
#include "core/db/Catalogue.h"

namespace orvand {

bool checkIfTableExists(Connection& db, const QString& table)
{
    // Names are folded to lower case, as PostgreSQL does with unquoted ones: "PATIENT" finds
    // patient, but a table created with quoted capitals is not found.
    return db.exists("SELECT 1 FROM pg_class WHERE oid = to_regclass(quote_ident(lower(:table)))",
                     {{"table", table}});
}

bool checkIfFieldExists(Connection& db, const QString& table, const QString& column)
{
    // A dropped column keeps its row in pg_attribute, and system columns such as ctid have numbers
    // below 0.
    return db.exists("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(quote_ident(lower(:table))) "
                     "AND attname = lower(:column) AND attnum > 0 AND NOT attisdropped",
                     {{"table", table}, {"column", column}});
}

QHash<QString, int> columnWidths(Connection& db, const QString& table)
{
    // The type modifier of a bounded text counts a header of four bytes.
    QHash<QString, int> widths;
    // A varchar(40) has the modifier 44 and gives 40. An unbounded one has -1 and gets no entry.
    for (const Row& column : db.rows("SELECT attname, atttypmod - 4 AS width FROM pg_attribute "
                                     "WHERE attrelid = to_regclass(quote_ident(lower(:table))) "
                                     "AND atttypid = 'varchar'::regtype AND atttypmod > 0",
                                     {{"table", table}}))
        widths[column.text("attname").toUpper()] = column.integer("width");
    return widths;
}

} // namespace orvand
