/*
 * Reads the pictures of one folder and sorts them, without keeping any state between the calls.
 */
#include "acquisition/import/FolderListing.h"

#include "imaging/files/ImageUtilities.h"
#include "platform/Error.h"

#include <QDirIterator>

#include <algorithm>

namespace orvand {

QList<TFileNameSize> listPictureFiles(const QString& folder)
{
    constexpr qsizetype mostFiles = 9999;
    if (!QDir(folder).isReadable())
        throw Error(folder);
    QList<TFileNameSize> files;
    // Hidden files are included and subfolders are not entered. The limit counts accepted
    // pictures, so other files do not use it up.
    for (QDirIterator entries(folder, QDir::Files | QDir::Hidden);
         entries.hasNext() && files.size() < mostFiles;) {
        const QFileInfo file = entries.nextFileInfo();
        if (IsImageFile(file.fileName()) && file.size() > 0)
            files.append({file.filePath(), file.size(), file.lastModified()});
    }
    return files;
}

void SortFileList(QList<TFileNameSize>& files, SortOrder order)
{
    using enum SortOrder;
    // Both directions sort upwards first, and the falling ones are then reversed. FileSystem
    // matches no branch and leaves the list as it was. Names are compared in upper case, so
    // "b.jpg" comes after "A.jpg" and before "C.jpg".
    if (order == DateUp || order == DateDown)
        std::ranges::sort(files, std::less(), &TFileNameSize::fDatum);
    else if (order == NameUp || order == NameDown)
        std::ranges::sort(files, std::less(), [](const TFileNameSize& file) { return file.Fname.toUpper(); });
    else if (order == SizeUp || order == SizeDown)
        std::ranges::sort(files, std::less(), &TFileNameSize::fsize);
    if (order == DateDown || order == NameDown || order == SizeDown)
        std::ranges::reverse(files);
}

} // namespace orvand
