/*
 * Produces a thumbnail by running the external programs registered for a file's MIME type, one
 * after another, until one leaves a readable PNG. The command lines come from the .thumbnailer
 * files in the data folders; each is split into arguments, then has its placeholders filled in.
 * The programs write into a temporary folder that is removed when the call returns, so the picture
 * is loaded into memory first.
 */
#include "platform/thumbnailer/Thumbnailer.h"

#include "platform/files/Files.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace orvand {

namespace {

constexpr int kPatienceMs = 20000;

/// The command lines registered for a type, the user's own first.
QStringList commandsFor(const QMimeType& type)
{
    const QString section = "Thumbnailer Entry";
    QStringList commands;
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           "thumbnailers", QStandardPaths::LocateDirectory)) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({"*.thumbnailer"}, QDir::Files | QDir::Readable)) {
            const IniFile entry = IniFile::load(file.filePath());
            const QStringList types = entry.value(section, "MimeType").split(';', Qt::SkipEmptyParts);
            // A registration for a parent type or an alias counts too: one for text/plain also
            // serves a type derived from it.
            if (std::ranges::any_of(types, [&](const QString& name) { return type.inherits(name); }))
                commands.append(entry.value(section, "Exec"));
        }
    }
    return commands;
}

/// One pass, so that a percent sign in a file name is never read as a placeholder.
QString expanded(const QString& argument, const QMap<QChar, QString>& values)
{
    // With a side of 128, "%s" becomes "128" and "%%" becomes "%". An unknown letter vanishes
    // together with its percent sign; a percent sign at the very end stays.
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] == '%' && i + 1 < argument.size())
            result += values.value(argument[++i]);
        else
            result += argument[i];
    }
    return result;
}

} // namespace

QImage desktopThumbnail(const QString& fileName, int side)
{
    const QFileInfo file(fileName);
    const QTemporaryDir folder(temporaryFolder() + "/thumbnail-XXXXXX");
    if (!file.isFile() || !folder.isValid())
        return {};
    const QString output = folder.filePath("thumbnail.png");
    const QMap<QChar, QString> values{{'i', file.absoluteFilePath()},
                                      {'u', QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded()},
                                      {'o', output},
                                      {'s', QString::number(side)},
                                      {'%', "%"}};
    for (const QString& command : commandsFor(QMimeDatabase().mimeTypeForFile(file))) {
        // Splitting comes before expansion, so a file name with spaces remains a single argument.
        QStringList arguments = QProcess::splitCommand(command);
        if (arguments.isEmpty())
            continue;
        const QString program = arguments.takeFirst();
        for (QString& argument : arguments)
            argument = expanded(argument, values);
        QProcess process;
        process.start(program, arguments);
        // Also false when the program could not be started. The limit holds for each command, not
        // for the whole call.
        if (!process.waitForFinished(kPatienceMs)) {
            process.kill();
            // Waits for the killed process to end before its QProcess is destroyed.
            process.waitForFinished();
        } else if (const QImage picture(output, "png"); !picture.isNull()) {
            return picture;
        }
    }
    return {};
}

} // namespace orvand
