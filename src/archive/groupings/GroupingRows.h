#pragma once
// Groupings in the tables PATBILDGRUPPERING and PATBILDGRUPPOBJEKT. Failures throw Error.

#include "archive/groupings/Grouping.h"

namespace orvand {

class Connection;

/// Nothing when there is no such grouping.
std::optional<Grouping> loadGrouping(Connection& db, int id);

/// Stores the grouping and replaces its panels, wholly or not at all, and commits. Gives its id.
int saveGrouping(Connection& db, const Grouping& grouping);

} // namespace orvand
