#include "platform/files/HeldFiles.h"

#include "platform/files/Files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace orvand {

namespace {

struct Held {
    QString path;
    int descriptor;
};

QMutex mutex;
std::vector<Held> held;

bool sameFile(int descriptor, const QString& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(QFile::encodeName(path), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

/// Lets go of the files that are gone or were replaced, such as scans that have been stored. Locked.
void forgetLost()
{
    std::erase_if(held, [](const Held& file) {
        if (sameFile(file.descriptor, file.path))
            return false;
        ::close(file.descriptor);
        return true;
    });
}

bool holds(const QString& path)
{
    return std::ranges::any_of(
        held, [&](const Held& file) { return file.path == path && sameFile(file.descriptor, path); });
}

void release(const QString& path)
{
    std::erase_if(held, [&](const Held& file) {
        if (file.path != path)
            return false;
        ::close(file.descriptor);
        return true;
    });
}

/// False when another program holds the file, or when it cannot be opened to find out. The lock taken
/// stays with `locks` until they are closed, so that nobody takes the file up meanwhile.
bool mayTake(const QString& path, std::vector<int>& locks)
{
    const int file = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (file < 0)
        return errno == ENOENT;
    locks.push_back(file);
    return ::flock(file, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

FileDraft draftHeldFile(const QString& path, unsigned mode)
{
    {
        // A scan that has been stored or deleted gives its space back before the next one needs it.
        const QMutexLocker lock(&mutex);
        forgetLost();
    }
    return FileDraft(path, mode);
}

bool createHeldFile(const QString& path, FileDraft& draft)
{
    const std::optional<int> descriptor = draft.nameLocked(path);
    if (!descriptor)
        return false;
    const QMutexLocker lock(&mutex);
    held.push_back({QDir::cleanPath(path), *descriptor});
    return true;
}

bool createHeldFile(const QString& path, std::span<const QByteArrayView> pieces, unsigned mode)
{
    FileDraft draft = draftHeldFile(path, mode);
    draft.write(0, pieces);
    return createHeldFile(path, draft);
}

void deleteUnheldFiles(const QString& folder, const QStringList& masks)
{
    const QDir dir(folder);
    QHash<QString, QStringList> byBaseName;
    for (const QString& name : dir.entryList(masks, QDir::Files | QDir::Hidden, QDir::Name))
        byBaseName[name.section('.', 0, 0).toLower()] << QDir::cleanPath(dir.filePath(name));

    const QMutexLocker lock(&mutex);
    for (const QStringList& group : std::as_const(byBaseName)) {
        std::vector<int> locks;
        bool free = true;
        for (const QString& path : group) {
            if (!holds(path) && !mayTake(path, locks))
                free = false;
        }
        if (free) {
            for (const QString& path : group) {
                release(path);
                QFile::remove(path);
            }
        }
        for (const int file : locks)
            ::close(file);
    }
    forgetLost();
}

} // namespace orvand
