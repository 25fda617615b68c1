#pragma once
// Pictures, videos, series steps and grouping panels name an archive tab only by its place, and deleting
// or moving a tab renumbers the tabs after it. Whoever acts on a tab that a list showed therefore checks,
// in its own transaction, that the number still carries the name the list showed.

#include "platform/database/Connection.h"

namespace orvand {

enum class TabHold {
    /// For filing under the tab: the tabs cannot be renumbered until the transaction ends.
    Share,
    /// For changing the tabs themselves: the writers of tabs take turns until the transaction ends.
    Change,
};

/// Refuses with ChangedElsewhere where the tab is gone or now carries another name.
void requireArchiveTab(Connection& db, int tab, const QString& shown, TabHold hold);
/// Once per transaction that changes the tabs, before it reads them.
void holdArchiveTabs(Connection& db);

} // namespace orvand
