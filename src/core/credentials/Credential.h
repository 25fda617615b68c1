#pragma once
// The stored form of passwords and signature codes: a salted scrypt hash of at most 100 ASCII
// characters. Secrets compare exactly, letter case included, and an empty one never matches.

#include <QString>
#include <QStringList>

namespace orvand {

class Credential {
public:
    /// A new stored form; throws for an empty secret.
    static QString hash(const QString& secret);

    /// Also accepts a stored value that is still in the clear; replace it then (see isHashed).
    static bool matches(const QString& secret, const QString& stored);
    /// Whether any of the stored values matches; they are tried in parallel.
    static bool matchesAny(const QString& secret, const QStringList& stored);

    static bool isHashed(const QString& stored);
    /// The stored value itself when it is hashed or empty, otherwise its hash.
    static QString upgraded(const QString& stored);
};

} // namespace orvand
