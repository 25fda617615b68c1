#include "core/update/SuiteCipher.h"

#include "core/settings/Settings.h"
#include "platform/crypto/Blowfish.h"

namespace orvand {

namespace {

Blowfish configuredCipher()
{
    return Blowfish(QByteArray::fromHex(readProtectedSetting("ConnectToInternet", "CipherKey").toLatin1()));
}

} // namespace

QByteArray SuiteCipher::encrypt(const QByteArray& plain) const
{
    return configuredCipher().encrypt(plain);
}

QByteArray SuiteCipher::decrypt(const QByteArray& enciphered) const
{
    return configuredCipher().decrypt(enciphered);
}

} // namespace orvand
