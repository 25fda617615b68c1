#pragma once
// Finding and deleting files by mask. Masks use * and ? and ignore letter case.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvand {

/// The process's private temporary folder, with a trailing slash.
QString GetTempDirectory();

/// The last-write time; invalid when the file does not exist.
QDateTime FileDateTime(const QString& fileName);

/// Hidden files too, but not subfolders; files that cannot be deleted are left, and so are those that
/// `except` names by their paths.
void DeleteFilesByMask(const QString& folder, const QString& mask, const QStringList& except = {});

/// Full paths of the matching files in the folder and all below it; a blank mask matches all.
QStringList FindFiles(const QString& folder, const QString& mask = {});
/// As FindFiles, adding to `list`.
void ScanFiles(const QString& folder, const QString& mask, QStringList& list);

} // namespace orvand
