#include "core/util/FileSearch.h"

#include "platform/files/Files.h"

#include <QDir>
#include <QFileInfo>

namespace orvand {

namespace {

QStringList matchingFiles(const QDir& folder, const QString& mask)
{
    const bool all = mask.trimmed().isEmpty() || mask == "*.*";
    QStringList paths;
    for (const QString& name : folder.entryList({all ? "*" : mask}, QDir::Files | QDir::Hidden, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

} // namespace

QString GetTempDirectory()
{
    return temporaryFolder() + '/';
}

QDateTime FileDateTime(const QString& fileName)
{
    return QFileInfo(fileName).lastModified();
}

void DeleteFilesByMask(const QString& folder, const QString& mask, const QStringList& except)
{
    // An empty folder name would mean the current folder, and an empty mask everything in it.
    if (folder.isEmpty() || mask.trimmed().isEmpty())
        return;
    QStringList kept;
    for (const QString& path : except)
        kept << QDir::cleanPath(path);
    for (const QString& path : matchingFiles(folder, mask))
        if (!kept.contains(QDir::cleanPath(path)))
            QFile::remove(path);
}

QStringList FindFiles(const QString& folder, const QString& mask)
{
    QStringList list;
    ScanFiles(folder, mask, list);
    return list;
}

void ScanFiles(const QString& folder, const QString& mask, QStringList& list)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // Links to folders are not followed: they could form a loop.
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        ScanFiles(dir.filePath(name), mask, list);
    list += matchingFiles(dir, mask);
}

} // namespace orvand
