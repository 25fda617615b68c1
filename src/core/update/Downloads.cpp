#include "core/update/Downloads.h"

#include "platform/Error.h"
#include "platform/crypto/Signature.h"
#include "platform/files/Files.h"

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

} // namespace

bool Downloads::isAuthentic(const QByteArray& bytes, const QByteArray& signature) const
{
    return isSignedBy(contentsOrEmpty(applicationFolder + "update-key.pem"), bytes, signature);
}

std::optional<QString> Downloads::verified(const QString& name) const
{
    const QString path = appDataFolder + name;
    if (QFileInfo(path).isFile() &&
        isAuthentic(contentsOrEmpty(path), contentsOrEmpty(path + signatureSuffix)))
        return path;
    return std::nullopt;
}

std::optional<QString> Downloads::usable(const QString& name) const
{
    if (const auto download = verified(name))
        return download;
    if (const QString installed = applicationFolder + name; QFileInfo(installed).isFile())
        return installed;
    return std::nullopt;
}

} // namespace orvand
