// The names of stored files, and the questions that the store asks about them.
#pragma once

#include "imaging/files/SideFiles.h"
#include "records/store/StoredPicture.h"

namespace orvand {

QString pictureFileName(PictureId id, const QString& extension);
QString videoFileName(PictureId id, const QString& extension);

/// With its dot; empty when the name has none.
QString extensionOf(const QString& path);
QString fileNameOf(const QString& path);

/// Whether the file holds pixels that can be converted and given a thumbnail, judged by its name.
bool holdsPicture(const QString& path);

/// Also true for two paths that reach one file through links, mounts or a case-blind share.
bool isSameFile(const QString& first, const QString& second);

/// The path as it is spelled on disk; unchanged when there is no such file.
QString pathOnDisk(const QString& path);

struct FoundSideFile {
    SideFile kind;
    QString path;
};

QList<FoundSideFile> sideFilesOf(const QString& picture);

/// Looks for the usual spellings only, so that a large directory is not listed.
bool hasSideFiles(const QString& picture);

} // namespace orvand
