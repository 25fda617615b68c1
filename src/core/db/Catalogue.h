#pragma once
// What the database holds, asked of its catalogue so that a missing table is no failed statement.
// These throw DatabaseError when the database cannot answer.

#include "platform/database/Connection.h"

#include <QHash>

namespace orvand {

bool checkIfTableExists(Connection& db, const QString& table);
bool checkIfFieldExists(Connection& db, const QString& table, const QString& column);

/// The greatest length of each bounded text column, by its name in capitals.
QHash<QString, int> columnWidths(Connection& db, const QString& table);

} // namespace orvand
