#pragma once
// File operations that survive a crash or a full disk: a file is either whole or absent.
// Failures throw Error, naming the file and the system's reason.

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace orvand {

QByteArray readFile(const QString& path);

/// Writes beside the file, syncs and renames. An existing file keeps its permissions; a new one
/// gets `mode` less the umask.
void replaceFile(const QString& path, QByteArrayView bytes, unsigned mode = 0666);

/// Like replaceFile, but gives false, and touches nothing, when the name is taken.
[[nodiscard]] bool createFileExclusively(const QString& path, QByteArrayView bytes, unsigned mode = 0666);

/// As createFileExclusively, from pieces written one after the other, and gives a descriptor of the new
/// file that holds a shared advisory lock on it (flock) until it is closed. Nothing when the name is
/// taken.
[[nodiscard]] std::optional<int>
createSharedLockedFile(const QString& path, std::span<const QByteArrayView> pieces, unsigned mode = 0666);

/// Renames within one file system; false when the new name is taken.
[[nodiscard]] bool renameExclusively(const QString& from, const QString& to);

/// Creates the folder and any missing parents.
void makeFolder(const QString& path);

/// Turns a name from outside into one path component that cannot leave its folder. Never empty.
QString safePathComponent(const QString& name);

/// The existing file whose name equals that of `path` without regard to case.
std::optional<QString> findFileIgnoringCase(const QString& path);

/// This process's private temporary folder (0700, no trailing slash) below the temporary path, removed
/// when the process ends.
QString temporaryFolder();

} // namespace orvand
