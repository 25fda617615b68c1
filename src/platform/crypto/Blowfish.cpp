/*
 * Both directions run through transform(), which makes a new OpenSSL context for each call; they
 * differ only in a flag and the error text. The cipher is fetched at the first use and kept for
 * the life of the program.
 */
#include "platform/crypto/Blowfish.h"

#include "platform/Error.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace orvand {

namespace {

constexpr int blockSize = 8;

// The legacy provider gets a library context of its own, so that TLS never sees its algorithms.
const EVP_CIPHER* algorithm()
{
    static const EVP_CIPHER* const cipher = [] {
        static OSSL_LIB_CTX* const library = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(library, "legacy");
        // If the provider did not load, this gives null, which transform() turns into an Error.
        return EVP_CIPHER_fetch(library, "BF-ECB", nullptr);
    }();
    return cipher;
}

QByteArray transform(const QByteArray& key, QByteArrayView input, bool encipher)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 8 bytes, so 5 bytes become 8 and 8 become 16; one extra block is enough.
    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(output.data());
    int body = 0;
    int tail = 0;
    // The order matters: the final step writes behind the `body` bytes that the update has
    // counted. The size check comes first because OpenSSL takes and returns lengths as int.
    if (!algorithm() || input.size() > INT_MAX - blockSize ||
        !EVP_CipherInit_ex2(context.get(), algorithm(), reinterpret_cast<const uchar*>(key.data()), nullptr,
                            encipher, nullptr) ||
        !EVP_CipherUpdate(context.get(), out, &body, reinterpret_cast<const uchar*>(input.data()),
                          static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), out + body, &tail))
        throw Error(encipher ? "Krypteringen misslyckades." : "Dekrypteringen misslyckades.");
    output.truncate(body + tail);
    return output;
}

} // namespace

Blowfish::Blowfish(QByteArray key) : key_(std::move(key))
{
    // transform() passes the key without its length, and OpenSSL reads the 16 bytes that this
    // cipher takes by default.
    if (key_.size() != keySize)
        throw Error("Krypteringsnyckeln saknas eller har fel längd.");
}

QByteArray Blowfish::encrypt(QByteArrayView plain) const
{
    return transform(key_, plain, true);
}

QByteArray Blowfish::decrypt(QByteArrayView enciphered) const
{
    return transform(key_, enciphered, false);
}

} // namespace orvand
