/*
 * Names the files of pictures and videos, and finds stored files and the side files that belong to
 * them.
 */
#include "records/store/StoredFiles.h"

#include "imaging/codecs/PictureFormats.h"
#include "platform/files/Files.h"

#include <QFileInfo>

#include <filesystem>

namespace orvand {

namespace {

constexpr SideFile kPictureSideFiles[] = {SideFile::Thumbnail, SideFile::Original, SideFile::Companion};

// The separator keeps the two kinds apart: picture 3 of patient 12 is 12_3, video 3 is 12#3, so
// they can share a folder and an extension.
QString storedName(PictureId id, QChar separator, const QString& extension)
{
    return safePathComponent(QString::number(id.patient) + separator + QString::number(id.number) +
                             extension);
}

} // namespace

QString pictureFileName(PictureId id, const QString& extension)
{
    return storedName(id, u'_', extension);
}

QString videoFileName(PictureId id, const QString& extension)
{
    return storedName(id, u'#', extension);
}

QString extensionOf(const QString& path)
{
    // Only the part after the last dot counts, so "a.b.jpg" gives ".jpg". A name without a suffix
    // gives an empty text, not a lone dot.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? suffix : u'.' + suffix;
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

bool holdsPicture(const QString& path)
{
    return hasPictureUse(path, PictureUse::Stored);
}

bool isSameFile(const QString& first, const QString& second)
{
    // With an error code, a missing file gives false instead of an exception.
    std::error_code missing;
    return first == second || std::filesystem::equivalent(QFile::encodeName(first).toStdString(),
                                                          QFile::encodeName(second).toStdString(), missing);
}

QString pathOnDisk(const QString& path)
{
    // Falls back to the path as given, so a result that is not empty does not prove that the file
    // exists.
    return path.isEmpty() ? path : findFileIgnoringCase(path).value_or(path);
}

QList<FoundSideFile> sideFilesOf(const QString& picture)
{
    QList<FoundSideFile> found;
    for (const SideFile kind : kPictureSideFiles) {
        // A stored document may itself have a side file's extension.
        if (const auto path = SideFiles::find(picture, kind); path && !isSameFile(*path, picture))
            found.append({kind, *path});
    }
    return found;
}

bool hasSideFiles(const QString& picture)
{
    for (const SideFile kind : kPictureSideFiles) {
        for (const QString& name : SideFiles::candidates(picture, kind)) {
            // Tries the last three characters in lower and in upper case: a candidate ending in
            // "Jpg" is looked for as "jpg" and "JPG".
            const QString stem = name.chopped(3);
            if (QFile::exists(stem + name.last(3).toLower()) || QFile::exists(stem + name.last(3).toUpper()))
                return true;
        }
    }
    return false;
}

} // namespace orvand
