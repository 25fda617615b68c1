#pragma once
// Groupings in the tables PATBILDGRUPPERING and PATBILDGRUPPOBJEKT. Failures throw Error.

#include "archive/groupings/Grouping.h"

namespace orvand {

class Connection;

/// Nothing when there is no such grouping.
std::optional<Grouping> loadGrouping(Connection& db, int id);

/// Stores a new grouping, or what differs in a stored one from `loaded`, which the editor read, wholly or
/// not at all, and commits. Gives its id. Refuses with ChangedElsewhere where another workstation has
/// changed the same meanwhile, or removed the grouping.
int saveGrouping(Connection& db, const Grouping& grouping, const Grouping& loaded = {});

} // namespace orvand
