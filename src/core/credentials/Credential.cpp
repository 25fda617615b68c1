/*
 * Makes and checks the stored form of a secret. hash() writes the cost and salt beside the key, so
 * matches() can derive the key again from the typed secret and compare.
 */
#include "core/credentials/Credential.h"

#include "platform/Error.h"
#include "platform/secrets/Scrypt.h"

#include <QtConcurrentFilter>

namespace orvand {

namespace {

// The stored form is $scrypt$<cost>$<salt>$<key>, with salt and key in base 64.
const QString prefix = QStringLiteral("$scrypt$");
// For new hashes only; a stored hash is checked with its own cost. Keep it within highestCost, or
// matches() refuses what hash() makes.
constexpr int cost = 15;
constexpr int highestCost = 18;
constexpr int saltSize = 16;
constexpr int keySize = 32;

/// An å is the same letter whether the keyboard sends it as one code point or two.
QByteArray bytesOf(const QString& secret)
{
    return secret.normalized(QString::NormalizationForm_C).toUtf8();
}

} // namespace

QString Credential::hash(const QString& secret)
{
    if (secret.isEmpty())
        throw Error("Lösenord och signeringskod får inte vara tomma.");
    // A new salt each time makes two hashes of one secret differ, so compare through matches().
    const QByteArray salt = randomBytes(saltSize);
    return prefix + QString::number(cost) + '$' + salt.toBase64() + '$' +
           scrypt(bytesOf(secret), salt, cost, keySize).toBase64();
}

bool Credential::matches(const QString& secret, const QString& stored)
{
    // Otherwise an empty secret would equal an empty stored value.
    if (secret.isEmpty())
        return false;
    if (!isHashed(stored))
        return equalSecrets(bytesOf(secret), bytesOf(stored));

    const QByteArrayList fields = stored.mid(prefix.size()).toLatin1().split('$');
    // Text that is not a number gives 0, which the range check refuses.
    const int storedCost = fields.first().toInt();
    if (fields.size() != 3 || storedCost < 1 || storedCost > highestCost)
        return false;
    return equalSecrets(scrypt(bytesOf(secret), QByteArray::fromBase64(fields[1]), storedCost, keySize),
                        QByteArray::fromBase64(fields[2]));
}

bool Credential::matchesAny(const QString& secret, const QStringList& stored)
{
    return !QtConcurrent::blockingFiltered(stored, [&](const QString& one) {
                return matches(secret, one);
            }).isEmpty();
}

bool Credential::isHashed(const QString& stored)
{
    return stored.startsWith(prefix);
}

QString Credential::upgraded(const QString& stored)
{
    // Hashing an already hashed value would make the secret stop matching, and hash() throws for
    // an empty one.
    return stored.isEmpty() || isHashed(stored) ? stored : hash(stored);
}

} // namespace orvand
