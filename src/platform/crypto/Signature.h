#pragma once
// Detached Ed25519 signatures, as made by `openssl pkeyutl -sign -rawin`.

#include <QByteArray>

namespace orvand {

/// False also when the key or the signature is missing or malformed.
bool isSignedBy(QByteArrayView publicKeyPem, QByteArrayView bytes, QByteArrayView signature);

} // namespace orvand
