#pragma once
// Copies of stored files that tell by their names what they show.

#include "output/items/OutputItem.h"

#include <optional>

namespace orvand {

class Connection;

/// Writes the item's file into `folder` with "_" and its categories before the extension, replacing an
/// earlier copy. Gives the copy's path; nothing after a failed copy, which the user is told.
std::optional<QString> copyWithCategories(Connection& db, const OutputItem& item, const QString& folder);

} // namespace orvand
