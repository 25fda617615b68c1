#pragma once
// The cipher that the maker's service and the update server share with this installation. Its key is
// the protected setting ConnectToInternet/CipherKey, 32 hexadecimal digits; without one it throws.

#include "orvand/orvand.h"

namespace orvand {

class SuiteCipher : public TUlvCipher {
public:
    QByteArray encrypt(const QByteArray& plain) const override;
    QByteArray decrypt(const QByteArray& enciphered) const override;
};

} // namespace orvand
