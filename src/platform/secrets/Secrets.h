#pragma once
// Secrets that must be read back (a proxy password, a cipher key), protected with AES-GCM under a
// key file that only the current user can read.

#include <QString>

#include <optional>

namespace orvand {

/// One line of ASCII. Creates the user's key file on first use; throws when that fails.
QString protectSecret(const QString& clear);

/// Nothing when the text was altered, belongs to another user or is not a protected text at all.
std::optional<QString> unprotectSecret(const QString& stored);

bool isProtectedSecret(const QString& stored);

} // namespace orvand
