#include "archive/opening/OpenDocument.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace orvand {

bool isLaunchable(const QString& path)
{
    // The execute bit says nothing: on a shared drive every file may have it.
    static const QStringList suffixes{"appimage", "bat", "cmd",  "com", "deb", "desktop", "exe", "flatpakref",
                                      "hta",      "jar", "jnlp", "js",  "lnk", "msi",     "pif", "ps1",
                                      "rpm",      "run", "scr",  "url", "vbs", "wsf"};
    static const QStringList types{"application/x-desktop",      "application/x-executable",
                                   "application/x-java-archive", "application/x-ms-dos-executable",
                                   "application/x-sharedlib",    "application/x-shellscript"};
    if (suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return true;

    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(2) == "#!")
        return true;
    const QMimeDatabase database;
    for (const auto mode : {QMimeDatabase::MatchExtension, QMimeDatabase::MatchContent}) {
        const QMimeType type = database.mimeTypeForFile(path, mode);
        if (std::ranges::any_of(types, [&](const QString& name) { return type.inherits(name); }))
            return true;
    }
    return false;
}

void openDocument(const QString& path)
{
    if (!QFileInfo(path).isFile())
        ShowMessageText(TranslateText("Fil saknas: ") + path);
    else if (isLaunchable(path))
        ShowMessageText(TranslateText("Filen är ett program och öppnas inte: ") + path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace orvand
