#pragma once
// The ".bgo" files in which sites exchange groupings. Codes and tabs mean nothing at another site, so
// a panel names what it collects by its caption alone. Failures throw Error.

#include "archive/groupings/Grouping.h"

namespace orvand {

void writeGroupingFile(const QString& path, const Grouping& grouping);

/// The name and the panels, which collect nothing yet.
Grouping readGroupingFile(const QString& path);

} // namespace orvand
