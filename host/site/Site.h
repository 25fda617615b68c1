#pragma once
// The part of the database that belongs to the suite, and what a new site needs to be usable at once.
// Everything here commits, and throws Error.

#include "platform/database/Connection.h"

namespace orvand {

/// Creates the suite's tables that are missing. Safe at every start, on any number of workstations.
void createSuiteTables(Connection& db);

/// True until the site has its first user.
bool isNewSite(Connection& db);

struct NewSite {
    QString userName; ///< The first system user's log-in name.
    QString password;
    QString signatureCode; ///< May be empty: the user then cannot sign until one is set.
    QString fullName;      ///< The caregiver's name; the log-in name when empty.
    QString clinicName = "Kliniken";
    QString dataFolder; ///< The folders Bilder, Video and DICOM are made in it.
};

/// Sets up every table, clinic 1, caregiver 1 as system user, picture directory 1, video directory 1,
/// DICOM folder 1 and a few categories. Refuses a site that has a user.
void seedNewSite(Connection& db, const NewSite& site);

} // namespace orvand
