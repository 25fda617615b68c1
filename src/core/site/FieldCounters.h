#pragma once
// The rows of FIELDCOUNTERS on a given connection, for the host, the schema and worker threads.
// These throw DatabaseError; windows use SiteSettings.h.

#include "platform/database/Connection.h"

namespace orvand {

/// -1 when missing.
int GetFieldCounter(Connection& db, const QString& section, const QString& key);
/// With `shown`, the value that a window showed, refuses with ChangedElsewhere where another workstation has
/// stored a third one since.
void SetFieldCounter(Connection& db, const QString& section, const QString& key, int value,
                     std::optional<int> shown = {});

QString GetTableValue(Connection& db, const QString& key, const QString& fallback = {});
/// `shown` as for SetFieldCounter; a missing value reads as it.
void SetTableValue(Connection& db, const QString& key, const QString& value,
                   const std::optional<QString>& shown = {});

/// Within a transaction: the writers of rows under that name, such as a section and key, take turns
/// until it ends.
void takeCounterTurn(Connection& db, const QString& name);

/// One attempt to draw the next number.
int NextFieldCounter(Connection& db, const QString& table, const QString& column);

} // namespace orvand
