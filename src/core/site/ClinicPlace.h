#pragma once
// The place that a site goes by, as in the names of the files that it exports.

#include <QString>

namespace orvand {

class Connection;

/// The first clinic's town, else its name; a text that says so when there is none. Never throws.
QString GetClinicPlace(Connection& db);

} // namespace orvand
