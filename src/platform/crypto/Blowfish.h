#pragma once
// Blowfish in ECB mode with PKCS #7 padding, which the maker's service and the update server speak.
// It hides nothing from a determined reader: use it for those two peers only.

#include <QByteArray>

namespace orvand {

class Blowfish {
public:
    static constexpr qsizetype keySize = 16;

    /// Throws unless the key has `keySize` bytes.
    explicit Blowfish(QByteArray key);

    QByteArray encrypt(QByteArrayView plain) const;
    /// Throws when the bytes were not enciphered with this key.
    QByteArray decrypt(QByteArrayView enciphered) const;

private:
    QByteArray key_;
};

} // namespace orvand
