#include "core/update/Downloads.h"

#include "core/update/FileVersions.h"
#include "platform/Error.h"
#include "platform/crypto/Signature.h"
#include "platform/files/Files.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace orvand {

namespace {

QByteArray contentsOrEmpty(const QString& path)
{
    try {
        return readFile(path);
    } catch (const Error&) {
        return {};
    }
}

// On disk the signature comes after the version that it was checked for, one line each, so that
// the download can be checked again without asking the server.
QByteArray sideFile(const QString& version, const QByteArray& signature)
{
    return version.toUtf8() + '\n' + signature.toBase64() + '\n';
}

} // namespace

QByteArray Downloads::signedMessage(const QString& name, const QString& version, QByteArrayView bytes)
{
    return name.toUtf8() + '\n' + version.toUtf8() + '\n' +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}

bool Downloads::isAuthentic(const QString& name, const QString& version, QByteArrayView bytes,
                            QByteArrayView signature) const
{
    return !name.contains('\n') && !version.contains('\n') &&
           isSignedBy(contentsOrEmpty(applicationFolder + "update-key.pem"),
                      signedMessage(name, version, bytes), signature);
}

void Downloads::store(const QString& name, const QString& version, const QByteArray& bytes,
                      const QByteArray& signature) const
{
    if (!isAuthentic(name, version, bytes, signature))
        throw Error("The signature of " + name + ' ' + version + " is not the publisher's.");
    const QString path = appDataFolder + name;
    const bool isProgram = bytes.startsWith("\177ELF") || bytes.startsWith("#!");
    makeFolder(appDataFolder, 0700);
    // The signature goes last, so that a half-written pair never checks out.
    QFile::remove(path + signatureSuffix);
    replaceFile(path, bytes, isProgram ? 0755 : 0644);
    replaceFile(path + signatureSuffix, sideFile(version, signature));
}

std::optional<SignedFile> Downloads::verified(const QString& name) const
{
    const QString path = appDataFolder + name;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QList<QByteArray> lines = contentsOrEmpty(path + signatureSuffix).split('\n');
    if (lines.size() != 3 || !lines[2].isEmpty())
        return std::nullopt;
    const QString version = QString::fromUtf8(lines[0]);
    if (!isAuthentic(name, version, contentsOrEmpty(path), QByteArray::fromBase64(lines[1])))
        return std::nullopt;
    // An old download, put back or left over from before the program was upgraded, must not win.
    const QString installed = applicationFolder + name;
    if (QFileInfo(installed).isFile() && QFileInfo(installed) != QFileInfo(path) &&
        parseVersion(version) <= versionOf(installed))
        return std::nullopt;
    return SignedFile{path, version};
}

std::optional<QString> Downloads::usable(const QString& name) const
{
    if (const auto download = verified(name))
        return download->path;
    if (const QString installed = applicationFolder + name; QFileInfo(installed).isFile())
        return installed;
    return std::nullopt;
}

} // namespace orvand
