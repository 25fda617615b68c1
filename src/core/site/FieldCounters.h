#pragma once
// The rows of FIELDCOUNTERS on a given connection, for the host, the schema and worker threads.
// These throw DatabaseError; windows use SiteSettings.h.

#include "platform/database/Connection.h"

namespace orvand {

/// -1 when missing.
int GetFieldCounter(Connection& db, const QString& section, const QString& key);
void SetFieldCounter(Connection& db, const QString& section, const QString& key, int value);

QString GetTableValue(Connection& db, const QString& key, const QString& fallback = {});
void SetTableValue(Connection& db, const QString& key, const QString& value);

/// One attempt to draw the next number.
int NextFieldCounter(Connection& db, const QString& table, const QString& column);

} // namespace orvand
