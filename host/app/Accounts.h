// The site's users, as the log-in sees them. Writes are committed; failures throw Error.
#pragma once

#include "orvand/orvand.h"

#include <optional>

namespace orvand {

class Connection;

struct Account {
    int row = 0; ///< USERS.LOPNR
    TUlvenorUser user;
    /// The site wants passwords changed at intervals, and this one is too old.
    bool passwordExpired = false;
};

/// The active user with that name and password. Secrets that are still stored in the clear are
/// replaced by their hashes.
std::optional<Account> authenticate(Connection& db, const QString& name, const QString& password);

void changePassword(Connection& db, Account& account, const QString& password);

/// What is wrong with a new password; empty when nothing is.
QString passwordProblem(const QString& password, const QString& confirmation);

} // namespace orvand
