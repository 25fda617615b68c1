/*
 * Wraps OpenSSL's key derivation, random generator and comparison for byte arrays, turning
 * failures of the first two into Error.
 */
#include "platform/secrets/Scrypt.h"

#include "platform/Error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace orvand {

QByteArray scrypt(const QByteArray& secret, const QByteArray& salt, int costLog2, int length)
{
    constexpr quint64 blockSize = 8;
    // The work area takes about 1024 * 2^costLog2 bytes: 18 needs 256 MiB and fits, 19 needs 512
    // MiB and throws.
    constexpr quint64 memoryLimit = quint64(300) << 20;
    QByteArray key(length, '\0');
    if (EVP_PBE_scrypt(secret.constData(), secret.size(), reinterpret_cast<const uchar*>(salt.constData()),
                       salt.size(), quint64(1) << costLog2, blockSize, 1, memoryLimit,
                       reinterpret_cast<uchar*>(key.data()), key.size()) != 1)
        throw Error("Det gick inte att beräkna kontrollvärdet.");
    return key;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<uchar*>(bytes.data()), count) != 1)
        throw Error("Systemet kunde inte lämna slumptal.");
    return bytes;
}

bool equalSecrets(const QByteArray& a, const QByteArray& b)
{
    // Sizes go first because CRYPTO_memcmp reads a.size() bytes from both arrays.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), a.size()) == 0;
}

} // namespace orvand
