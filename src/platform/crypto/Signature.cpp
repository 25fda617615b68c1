/*
 * Reads the public key from its PEM text and verifies the signature over all the bytes in one
 * call. A key that cannot be read gives false, not an exception.
 */
#include "platform/crypto/Signature.h"

#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace orvand {

bool isSignedBy(QByteArrayView publicKeyPem, QByteArrayView bytes, QByteArrayView signature)
{
    if (publicKeyPem.isEmpty())
        return false;
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);

    // A null key ends the chain before OpenSSL is given it. No digest is named, since Ed25519 does
    // its own hashing. The results are compared with 1 because a failure can also be a negative
    // number.
    const bool valid =
        key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const uchar*>(signature.data()), signature.size(),
                         reinterpret_cast<const uchar*>(bytes.data()), bytes.size()) == 1;
    // TLS on this thread would take errors left in the queue for its own.
    ERR_clear_error();
    return valid;
}

} // namespace orvand
