#pragma once
// File operations that survive a crash or a full disk: a file is either whole or absent.
// Failures throw Error, naming the file and the system's reason.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace orvand {

QByteArray readFile(const QString& path);

/// The mode of what is made in a site's shared folders: for the group that owns the folder, which a
/// setgid folder hands on, and never for every user. What is the user's alone is made 0600 or 0700.
constexpr unsigned kSharedFileMode = 0660;
constexpr unsigned kSharedFolderMode = 0770;

/// Writes beside the file, syncs and renames. An existing plain file of this user's keeps its
/// permissions, unless `mode` is for the user alone; anything else gets `mode`, whatever the umask.
void replaceFile(const QString& path, QByteArrayView bytes, unsigned mode = kSharedFileMode);

/// Like replaceFile, but the file is the user's alone (0600), also when it was readable by others before.
void replaceOwnFile(const QString& path, QByteArrayView bytes);

/// Who a written file is for: the site's shared folders (kSharedFileMode) or the user alone (0600,
/// also when it was readable by others before).
enum class FileFor { Site, User };
void replaceFileFor(FileFor reader, const QString& path, QByteArrayView bytes);

/// Adds to the end of a file that is the user's alone: a new one is made 0600 from the start, whatever
/// the umask, and an old one readable by others is narrowed. False when it cannot be written.
bool appendToOwnFile(const QString& path, QByteArrayView bytes);

/// Like replaceFile, but gives false, and touches nothing, when the name is taken.
[[nodiscard]] bool createFileExclusively(const QString& path, QByteArrayView bytes,
                                         unsigned mode = kSharedFileMode);

/// A new file that is written in place, in pieces at any offset, and gets its name only when it is whole
/// and synced. Until then no other program sees it, and one that never gets a name leaves nothing behind;
/// where the file system has no unnamed files, a crash may leave a hidden ".part" file.
class FileDraft {
public:
    /// In the folder of `target`, so that naming it moves no bytes. `mode` whatever the umask.
    explicit FileDraft(const QString& target, unsigned mode = kSharedFileMode);
    FileDraft(FileDraft&& other) noexcept;
    FileDraft& operator=(FileDraft&&) = delete;
    FileDraft(const FileDraft&) = delete;
    FileDraft& operator=(const FileDraft&) = delete;
    ~FileDraft();

    /// The pieces one after the other from `offset`. The disk starts on them at once, so that the sync
    /// that names the file waits for little. Throws when they do not all fit.
    void write(qint64 offset, std::span<const QByteArrayView> pieces);
    /// Syncs the draft and gives it the name, unless the name is taken: then nothing, and the draft may
    /// take another. The descriptor returned is the caller's, and holds a shared lock (flock) on the file
    /// until it is closed. Nothing may write the draft once this was called: on some network shares the
    /// lock forbids writing, the holder's own included.
    [[nodiscard]] std::optional<int> nameLocked(const QString& path);

private:
    class Writeback;

    QString target_;
    /// Empty while the draft has no name.
    QString path_;
    int file_ = -1;
    std::unique_ptr<Writeback> writeback_;
};

/// Deletes the folder's hidden drafts (".<hex>.part") that nobody has written to for an hour, by the clock
/// of the file system that holds them: what a program leaves that crashed while it wrote a file, where
/// the file system has no unnamed files. A draft carries no lock until it is named, since some network
/// shares turn a lock into one that forbids writing, the holder's own writing included.
void deleteAbandonedDrafts(const QString& folder);

/// Renames within one file system; false when the new name is taken.
[[nodiscard]] bool renameExclusively(const QString& from, const QString& to);

/// Creates the folder and any missing parents, each with `mode` whatever the umask; in a setgid folder
/// they keep that bit. An existing folder is left as it is.
void makeFolder(const QString& path, unsigned mode = kSharedFolderMode);
/// Makes an existing folder of this user's the user's alone (0700), as an older version or a wide umask
/// may have left it readable by others. A link, or a folder that another owns, is left as it is, and so is
/// a setgid folder unless `evenForAGroup`: that is how a folder is set up to be shared by a group.
void narrowOwnFolder(const QString& path, bool evenForAGroup = true);

/// Turns a name from outside into one path component that cannot leave its folder. Never empty.
QString safePathComponent(const QString& name);

/// Tells one content of a file from another by its size and time, empty where neither can be read. A
/// file replaced through replaceFile is a new one, renamed over the old, so its time differs.
QString fileStamp(const QString& path);

/// The existing file whose name equals that of `path` without regard to case.
std::optional<QString> findFileIgnoringCase(const QString& path);

/// This process's private temporary folder (0700, no trailing slash) below the temporary path, removed
/// when the process ends. The first call also removes the folders that this user's runs which ended
/// without cleaning up left there.
QString temporaryFolder();

} // namespace orvand
