#include "platform/files/Files.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace orvand {

namespace {

[[noreturn]] void throwSystemError(const QString& path, int code = errno)
{
    throw Error(path + ": " + qt_error_string(code));
}

// Makes a rename durable. Some network file systems cannot sync a folder, so failure is ignored.
void syncFolderOf(const QString& path)
{
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

bool writeAll(int file, std::span<const QByteArrayView> pieces)
{
    std::vector<iovec> pending;
    pending.reserve(pieces.size());
    for (const QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            pending.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
    }
    off_t start = 0;
    for (size_t next = 0; next < pending.size();) {
        const ssize_t written =
            ::writev(file, &pending[next], int(std::min<size_t>(pending.size() - next, IOV_MAX)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The disk starts on what has come while the rest is copied, so the sync that follows waits
        // for less. A file system that cannot do this syncs it all then.
        ::sync_file_range(file, start, written, SYNC_FILE_RANGE_WRITE);
        start += written;
        // A short write stops within a piece, which is then resumed where it stopped.
        for (size_t left = size_t(written); left > 0;) {
            iovec& piece = pending[next];
            const size_t taken = std::min(left, piece.iov_len);
            piece.iov_base = static_cast<char*>(piece.iov_base) + taken;
            piece.iov_len -= taken;
            left -= taken;
            if (piece.iov_len == 0)
                ++next;
        }
    }
    return true;
}

/// A complete, synced file beside its target, removed unless it has been renamed.
class Draft {
public:
    Draft(const QString& target, QByteArrayView bytes, unsigned mode) : Draft(target, {&bytes, 1}, mode) {}
    Draft(const QString& target, std::span<const QByteArrayView> pieces, unsigned mode)
        : path_(QStringLiteral("%1/.%2.part")
                    .arg(QFileInfo(target).absolutePath(),
                         QString::number(QRandomGenerator::system()->generate64(), 16)))
    {
        const int file = ::open(QFile::encodeName(path_), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file < 0)
            throwSystemError(target);
        if (struct stat old; ::stat(QFile::encodeName(target), &old) == 0)
            ::fchmod(file, old.st_mode & 0777);
        int failure = writeAll(file, pieces) && ::fsync(file) == 0 ? 0 : errno;
        if (::close(file) != 0 && failure == 0)
            failure = errno;
        if (failure != 0) {
            QFile::remove(path_);
            throwSystemError(target, failure);
        }
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    ~Draft() { ::unlink(QFile::encodeName(path_)); }

    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFile::NoError)
            return bytes;
    }
    throw Error(path + ": " + file.errorString());
}

void replaceFile(const QString& path, QByteArrayView bytes, unsigned mode)
{
    const Draft draft(path, bytes, mode);
    if (::rename(QFile::encodeName(draft.path()), QFile::encodeName(path)) != 0)
        throwSystemError(path);
    syncFolderOf(path);
}

bool createFileExclusively(const QString& path, QByteArrayView bytes, unsigned mode)
{
    const Draft draft(path, bytes, mode);
    return renameExclusively(draft.path(), path);
}

std::optional<int> createSharedLockedFile(const QString& path, std::span<const QByteArrayView> pieces,
                                          unsigned mode)
{
    const Draft draft(path, pieces, mode);
    // Locked before it gets its name, so that no other program ever sees it unheld.
    const int file = ::open(QFile::encodeName(draft.path()), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        throwSystemError(path);
    if (::flock(file, LOCK_SH) != 0) {
        const int failure = errno;
        ::close(file);
        throwSystemError(path, failure);
    }
    try {
        if (renameExclusively(draft.path(), path))
            return file;
    } catch (const Error&) {
        ::close(file);
        throw;
    }
    ::close(file);
    return std::nullopt;
}

bool renameExclusively(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // NFS lacks the flag, but a hard link is just as exclusive there.
        result = ::link(source, target);
        if (result == 0)
            ::unlink(source);
    }
    if (result != 0) {
        if (errno == EEXIST)
            return false;
        throwSystemError(to);
    }
    syncFolderOf(to);
    return true;
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throwSystemError(path);
}

QString safePathComponent(const QString& name)
{
    // Picture directories are often Windows shares, so their reserved characters go too.
    constexpr QStringView reserved = u"/\\:*?\"<>|";
    constexpr qsizetype mostBytes = 200;

    QString safe = name.trimmed().left(mostBytes);
    for (QChar& c : safe) {
        if (c.category() == QChar::Other_Control || reserved.contains(c))
            c = u'_';
    }
    while (safe.toUtf8().size() > mostBytes)
        safe.chop(1);
    if (safe.isEmpty() || safe.startsWith(u'.'))
        safe.prepend(u'_');
    return safe;
}

std::optional<QString> findFileIgnoringCase(const QString& path)
{
    const QFileInfo wanted(path);
    if (wanted.isFile())
        return path;
    const QString name = wanted.fileName();
    // A picture directory may hold some hundred thousand files, and QDirIterator is slow per entry.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(QFile::encodeName(wanted.path())), ::closedir);
    while (const dirent* entry = folder ? ::readdir(folder.get()) : nullptr) {
        if (name.compare(QString::fromUtf8(entry->d_name), Qt::CaseInsensitive) != 0)
            continue;
        if (const QFileInfo found(wanted.dir(), QFile::decodeName(entry->d_name)); found.isFile())
            return found.filePath();
    }
    return std::nullopt;
}

QString temporaryFolder()
{
    // One below each temporary path that the process is given. The program is given one; a test
    // program gives each test its own, so that what one test leaves there cannot meet the next.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const QTemporaryDir>> folders;
    const QMutexLocker lock(&mutex);
    const QString parent = QDir::tempPath();
    auto& folder = folders[parent];
    if (!folder || !folder->isValid())
        folder = std::make_unique<const QTemporaryDir>(parent + "/orvand-XXXXXX");
    if (!folder->isValid())
        throw Error(parent + ": " + folder->errorString());
    return folder->path();
}

} // namespace orvand
