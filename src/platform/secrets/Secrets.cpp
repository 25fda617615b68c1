/*
 * Enciphers short texts with AES-256-GCM and packs them as prefixed base 64. Both directions run
 * through runCipher, which changes the caller's data in place. protectSecret creates the key file
 * when there is none, whereas unprotectSecret only reads it and gives nothing when that throws an
 * Error. A text therefore opens only as long as the same key remains.
 */
#include "platform/secrets/Secrets.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/secrets/Scrypt.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>

namespace orvand {

namespace {

// After the prefix, in base 64: nonce, cipher text, tag.
const QString prefix = QStringLiteral("aesgcm:");
constexpr int keySize = 32;
// GCM's default nonce length, so runCipher need not set one.
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

QString keyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orvand/secret.key";
}

QByteArray readKey()
{
    const QByteArray key = readFile(keyFile());
    // OpenSSL takes 32 bytes from the pointer without knowing the array's size, so a shorter key
    // would be read past its end.
    if (key.size() != keySize)
        throw Error("Nyckelfilen är skadad: " + keyFile());
    return key;
}

QByteArray readOrCreateKey()
{
    // An existing key is kept, since a new one would make earlier texts unreadable.
    if (!QFileInfo::exists(keyFile())) {
        makeFolder(QFileInfo(keyFile()).absolutePath(), 0700);
        // Losing the race against another process is fine: its key is read below.
        (void)createFileExclusively(keyFile(), randomBytes(keySize), 0600);
    }
    return readKey();
}

uchar* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

/// Transforms `data` in place. Enciphering fills in the tag; deciphering checks it.
bool runCipher(bool encipher, QByteArray key, QByteArray nonce, QByteArray& data, QByteArray& tag)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    int length = 0;
    uchar nothing[EVP_MAX_BLOCK_LENGTH];
    // When deciphering, the expected tag must be set before the final step, which checks it; when
    // enciphering, the tag exists only after that step. Data is already transformed by then, so on
    // false it must be discarded.
    return cipher &&
           EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce), encipher) ==
               1 &&
           EVP_CipherUpdate(cipher, bytesOf(data), &length, bytesOf(data), int(data.size())) == 1 &&
           (encipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1) &&
           EVP_CipherFinal_ex(cipher, nothing, &length) == 1 &&
           (!encipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) == 1);
}

} // namespace

QString protectSecret(const QString& clear)
{
    // A nonce must not repeat under one key, so each call draws a new one.
    const QByteArray nonce = randomBytes(nonceSize);
    QByteArray data = clear.toUtf8();
    QByteArray tag(tagSize, '\0');
    if (!runCipher(true, readOrCreateKey(), nonce, data, tag))
        throw Error("Det gick inte att kryptera uppgiften.");
    return prefix + (nonce + data + tag).toBase64();
}

std::optional<QString> unprotectSecret(const QString& stored)
{
    if (!isProtectedSecret(stored))
        return {};
    const QByteArray all = QByteArray::fromBase64(stored.mid(prefix.size()).toLatin1());
    // The least is 28 bytes, which is an empty secret with its nonce and tag.
    if (all.size() < nonceSize + tagSize)
        return {};
    QByteArray data = all.mid(nonceSize, all.size() - nonceSize - tagSize);
    QByteArray tag = all.right(tagSize);
    try {
        if (runCipher(false, readKey(), all.left(nonceSize), data, tag))
            return QString::fromUtf8(data);
    } catch (const Error&) {
        // Without its key the secret is as good as missing.
    }
    return {};
}

bool isProtectedSecret(const QString& stored)
{
    return stored.startsWith(prefix);
}

} // namespace orvand
