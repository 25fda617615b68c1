#pragma once
// Brings the module's tables and columns up to date. Workstations that start together take turns,
// and an interrupted upgrade goes on at the next start.

#include "platform/database/Connection.h"

namespace orvand {

struct SchemaResult {
    /// False when the module cannot run on this database.
    bool usable = true;
    bool dicomAvailable = true;
    /// Translated messages for the user, one per failed step.
    QStringList problems;
};

/// Commits on `db` as it goes. Does not throw, and shows nothing itself.
SchemaResult upgradeSchema(Connection& db);

/// Stores the captions as the site's archive tabs, unless it has a list already. Throws DatabaseError.
void seedArchiveTabs(Connection& db, const QStringList& captions);

} // namespace orvand
