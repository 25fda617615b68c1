#pragma once
// The password hashing primitives behind Credential.

#include <QByteArray>

namespace orvand {

/// scrypt with N = 2^costLog2, r = 8 and p = 1; throws on failure.
QByteArray scrypt(const QByteArray& secret, const QByteArray& salt, int costLog2, int length);

QByteArray randomBytes(int count);

/// Takes the same time wherever the first difference lies.
bool equalSecrets(const QByteArray& a, const QByteArray& b);

} // namespace orvand
