#include "platform/files/Files.h"

#include "platform/Error.h"
#include "platform/files/SystemErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvand {

namespace {

[[noreturn]] void throwSystemError(const QString& path, int code = errno)
{
    throw Error(path + ": " + systemErrorText(code));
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

/// Tells `written` of each part as it is written.
bool writeAll(int file, off_t start, std::span<const QByteArrayView> pieces,
              const std::function<void(off_t start, off_t length)>& written)
{
    std::vector<iovec> pending;
    pending.reserve(pieces.size());
    for (const QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            pending.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
    }
    for (size_t next = 0; next < pending.size();) {
        const ssize_t count =
            ::pwritev(file, &pending[next], int(std::min<size_t>(pending.size() - next, IOV_MAX)), start);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written(start, count);
        start += count;
        // A short write stops within a piece, which is then resumed where it stopped.
        for (size_t left = size_t(count); left > 0;) {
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

QString partPathFor(const QString& target)
{
    return QStringLiteral("%1/.%2.part")
        .arg(QFileInfo(target).absolutePath(), QString::number(QRandomGenerator::system()->generate64(), 16));
}

/// Gives a new file or folder the mode that it is made for, which a permissive umask would widen and a
/// strict one would narrow so far that a shared folder's group could not read it. A file system that
/// keeps no modes (a Windows share) refuses, and has its own rights.
void setMode(int file, unsigned mode)
{
    (void)::fchmod(file, mode);
}

/// An existing file keeps the mode that someone may have given it, but only a plain file of this user's:
/// a link, or a file that another planted, would otherwise hand its wider mode to what is written. A
/// file that is to be the user's alone never keeps a wider one.
unsigned modeToKeep(const QString& target, unsigned mode)
{
    struct stat old {};
    if ((mode & 077) == 0 || ::lstat(QFile::encodeName(target), &old) != 0 || !S_ISREG(old.st_mode) ||
        old.st_uid != ::geteuid())
        return mode;
    return old.st_mode & 0777;
}

/// A complete, synced file beside its target, removed unless it has been renamed.
class Draft {
public:
    enum class Existing { KeepsItsMode, TakesTheNew };

    Draft(const QString& target, QByteArrayView bytes, unsigned mode,
          Existing existing = Existing::KeepsItsMode)
        : path_(partPathFor(target))
    {
        const int file =
            ::open(QFile::encodeName(path_), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (file < 0)
            throwSystemError(target);
        setMode(file, existing == Existing::KeepsItsMode ? modeToKeep(target, mode) : mode);
        const std::span<const QByteArrayView> pieces{&bytes, 1};
        // The disk starts on what has come while the rest is copied, so the sync that follows waits
        // for less. A file system that cannot do this syncs it all then.
        const auto startDisk = [file](off_t start, off_t length) {
            ::sync_file_range(file, start, length, SYNC_FILE_RANGE_WRITE);
        };
        int failure = writeAll(file, 0, pieces, startDisk) && ::fsync(file) == 0 ? 0 : errno;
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

/// Starts the disk on a draft's bytes while the next are written, on a thread of its own: asking for it
/// can take as long as the writing, which it would otherwise hold up. Parts that meet are asked for
/// together, so that the disk gets large requests.
class FileDraft::Writeback {
public:
    explicit Writeback(int file) : file_(file), thread_([this] { run(); }) {}
    Writeback(const Writeback&) = delete;
    Writeback& operator=(const Writeback&) = delete;
    /// What is still waiting is left to the sync that follows.
    ~Writeback()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void add(off_t start, off_t length)
    {
        constexpr off_t kRequest = 1 << 20;
        const off_t end = start + length;
        const std::lock_guard lock(mutex_);
        if (start == gathered_.second && gathered_.second > gathered_.first) {
            gathered_.second = end;
        } else if (end == gathered_.first) {
            gathered_.first = start;
        } else {
            pass();
            gathered_ = {start, end};
        }
        if (gathered_.second - gathered_.first >= kRequest)
            pass();
    }

private:
    /// Locked.
    void pass()
    {
        if (gathered_.second > gathered_.first) {
            waiting_.push_back(gathered_);
            wake_.notify_one();
        }
        gathered_ = {};
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            const auto [start, end] = waiting_.front();
            waiting_.pop_front();
            lock.unlock();
            ::sync_file_range(file_, start, end - start, SYNC_FILE_RANGE_WRITE);
            lock.lock();
        }
    }

    const int file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<off_t, off_t>> waiting_;
    std::pair<off_t, off_t> gathered_;
    bool stopping_ = false;
    std::thread thread_;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFile::NoError)
            return bytes;
    }
    throw Error(path + ": " + systemErrorText(file.errorString()));
}

namespace {

void replaceWith(const Draft& draft, const QString& path)
{
    if (::rename(QFile::encodeName(draft.path()), QFile::encodeName(path)) != 0)
        throwSystemError(path);
    syncFolderOf(path);
}

} // namespace

void replaceFile(const QString& path, QByteArrayView bytes, unsigned mode)
{
    replaceWith(Draft(path, bytes, mode), path);
}

void replaceOwnFile(const QString& path, QByteArrayView bytes)
{
    replaceWith(Draft(path, bytes, 0600, Draft::Existing::TakesTheNew), path);
}

void replaceFileFor(FileFor reader, const QString& path, QByteArrayView bytes)
{
    if (reader == FileFor::User)
        replaceOwnFile(path, bytes);
    else
        replaceFile(path, bytes);
}

bool appendToOwnFile(const QString& path, QByteArrayView bytes)
{
    const int descriptor =
        ::open(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    bool written = ::fchmod(descriptor, 0600) == 0;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t now = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (now < 0 && errno == EINTR)
            continue;
        written = now > 0;
        done += std::max<ssize_t>(now, 0);
    }
    return ::close(descriptor) == 0 && written;
}

bool createFileExclusively(const QString& path, QByteArrayView bytes, unsigned mode)
{
    const Draft draft(path, bytes, mode);
    return renameExclusively(draft.path(), path);
}

FileDraft::FileDraft(const QString& target, unsigned mode) : target_(target)
{
    file_ = ::open(QFile::encodeName(QFileInfo(target).absolutePath()), O_TMPFILE | O_RDWR | O_CLOEXEC,
                   mode & 0777);
    if (file_ < 0) {
        // Network shares have no unnamed files; a hidden name stands in until the draft gets its own.
        path_ = partPathFor(target);
        file_ = ::open(QFile::encodeName(path_), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (file_ < 0)
            throwSystemError(target);
    }
    setMode(file_, mode);
}

FileDraft::FileDraft(FileDraft&& other) noexcept
    : target_(std::move(other.target_)), path_(std::move(other.path_)), file_(std::exchange(other.file_, -1)),
      writeback_(std::move(other.writeback_))
{
    other.path_.clear();
}

FileDraft::~FileDraft()
{
    writeback_.reset();
    if (file_ >= 0)
        ::close(file_);
    if (!path_.isEmpty())
        ::unlink(QFile::encodeName(path_));
}

void FileDraft::write(qint64 offset, std::span<const QByteArrayView> pieces)
{
    if (!writeback_)
        writeback_ = std::make_unique<Writeback>(file_);
    if (!writeAll(file_, off_t(offset), pieces,
                  [this](off_t start, off_t length) { writeback_->add(start, length); }))
        throwSystemError(target_);
}

std::optional<int> FileDraft::nameLocked(const QString& path)
{
    writeback_.reset();
    // Locked before it gets its name, so that no other program ever sees it unheld.
    if (::fsync(file_) != 0 || ::flock(file_, LOCK_SH) != 0)
        throwSystemError(path);
    if (!path_.isEmpty()) {
        if (!renameExclusively(path_, path))
            return std::nullopt;
        path_.clear();
        return std::exchange(file_, -1);
    }
    // A link fails when the name is taken, so it is as exclusive as a rename. Only a privileged process
    // may link a descriptor itself; any other links it through its name in /proc.
    const QByteArray target = QFile::encodeName(path);
    int result = ::linkat(file_, "", AT_FDCWD, target, AT_EMPTY_PATH);
    if (result != 0 && errno != EEXIST)
        result = ::linkat(AT_FDCWD, QByteArray("/proc/self/fd/") + QByteArray::number(file_), AT_FDCWD,
                          target, AT_SYMLINK_FOLLOW);
    if (result != 0) {
        if (errno == EEXIST)
            return std::nullopt;
        throwSystemError(path);
    }
    syncFolderOf(path);
    return std::exchange(file_, -1);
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

void deleteAbandonedDrafts(const QString& folder)
{
    // Times on a share are the server's, whose clock may be far from this one's. The file system that
    // holds a folder sets its time whenever a name in it goes, so a name is made and removed there to
    // read that clock. The new name's own time comes from there as well; where the two disagree, a
    // client has stamped the folder with its own clock, or the folder keeps no time, and nothing goes.
    const QByteArray probe = QFile::encodeName(partPathFor(folder + "/probe"));
    const int file = ::open(probe, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    struct stat made = {};
    const bool dated = ::fstat(file, &made) == 0;
    ::close(file);
    struct stat changed = {};
    if (::unlink(probe) != 0 || ::stat(QFile::encodeName(folder), &changed) != 0 || !dated ||
        std::abs(changed.st_mtim.tv_sec - made.st_mtim.tv_sec) > 60)
        return;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(changed.st_mtim.tv_sec, Qt::UTC);
    static const QRegularExpression draft(R"(^\.[0-9a-f]+\.part$)");
    const QDateTime abandoned = now.addSecs(-3600);
    const QDir dir(folder);
    for (const QFileInfo& found : dir.entryInfoList({".*.part"}, QDir::Files | QDir::Hidden)) {
        if (draft.match(found.fileName()).hasMatch() && found.lastModified().toUTC() < abandoned)
            QFile::remove(found.filePath());
    }
}

void makeFolder(const QString& path, unsigned mode)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        makeFolder(parent, mode);
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name, mode & 0777) != 0) {
        if (errno == EEXIST && QFileInfo(folder).isDir())
            return;
        throwSystemError(path);
    }
    // A folder of a setgid folder inherits that bit, so that what is made in it belongs to the same group.
    const int handle = ::open(name, O_DIRECTORY | O_CLOEXEC);
    struct stat made {};
    if (handle >= 0 && ::fstat(handle, &made) == 0)
        setMode(handle, mode | (made.st_mode & S_ISGID));
    if (handle >= 0)
        ::close(handle);
}

void narrowOwnFolder(const QString& path, bool evenForAGroup)
{
    const int handle = ::open(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat found {};
    if (::fstat(handle, &found) == 0 && found.st_uid == ::geteuid() && (found.st_mode & 077) != 0 &&
        (evenForAGroup || (found.st_mode & S_ISGID) == 0))
        setMode(handle, 0700);
    ::close(handle);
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

namespace {

/// Holds the folder for as long as the process runs, so that another start does not take it for one
/// left behind. The descriptor is kept open on purpose.
void holdFolder(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0)
        ::flock(handle, LOCK_EX | LOCK_NB);
}

/// This user's temporary folders in `parent` that a run which ended without cleaning up, as in a crash,
/// left behind with the copies and lists in them: held by no running process, and not made lately by one
/// that may not hold its folder yet. A link is never followed.
void removeLeftovers(const QString& parent)
{
    static const QRegularExpression ours("^orvand-[A-Za-z0-9]{6}$");
    const time_t lately = ::time(nullptr) - 3600;
    for (const QString& name : QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QString path = parent + '/' + name;
        const int handle = ::open(QFile::encodeName(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            continue;
        struct stat found {};
        if (::fstat(handle, &found) == 0 && found.st_uid == ::geteuid() && found.st_mtime < lately &&
            ::flock(handle, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(handle);
    }
}

} // namespace

QString temporaryFolder()
{
    // One below each temporary path that the process is given. The program is given one; a test
    // program gives each test its own, so that what one test leaves there cannot meet the next.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const QTemporaryDir>> folders;
    const QMutexLocker lock(&mutex);
    const QString parent = QDir::tempPath();
    auto& folder = folders[parent];
    if (!folder || !folder->isValid()) {
        folder = std::make_unique<const QTemporaryDir>(parent + "/orvand-XXXXXX");
        if (folder->isValid()) {
            holdFolder(folder->path());
            removeLeftovers(parent);
        }
    }
    if (!folder->isValid())
        throw Error(parent + ": " + systemErrorText(folder->errorString()));
    return folder->path();
}

QString fileStamp(const QString& path)
{
    std::error_code noSize;
    std::error_code noTime;
    const std::filesystem::path file = path.toStdString();
    const auto size = std::filesystem::file_size(file, noSize);
    const auto time = std::filesystem::last_write_time(file, noTime);
    return noSize || noTime
               ? QString()
               : QString::number(size) + '/' + QString::number(qint64(time.time_since_epoch().count()));
}

} // namespace orvand
