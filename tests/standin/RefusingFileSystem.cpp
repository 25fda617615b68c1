// Preloaded into a test program run anew, so that its files are written as on a file system that refuses
// what ORVAND_TEST_REFUSE names: "unnamed" files (O_TMPFILE), as a network share does; "links" of a
// descriptor itself (AT_EMPTY_PATH), as the system does for a user without privilege; or, as a Windows
// share does, both unnamed files and any "share" writing to a file that carries a lock (flock), the
// holder's included. Tests run as root on local disks, where all of it always works.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace {

bool refuses(const char* what)
{
    const char* refused = std::getenv("ORVAND_TEST_REFUSE");
    return refused && std::strcmp(refused, what) == 0;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

/// The files that carry a lock, by the descriptor that took it.
std::mutex mutex;
constexpr int kMostFiles = 4096;
std::pair<dev_t, ino_t> lockedBy[kMostFiles];

std::pair<dev_t, ino_t> fileOf(int file)
{
    struct stat seen = {};
    return ::fstat(file, &seen) == 0 ? std::pair{seen.st_dev, seen.st_ino} : std::pair<dev_t, ino_t>{};
}

bool isLocked(int file)
{
    if (!refuses("share"))
        return false;
    const auto wanted = fileOf(file);
    const std::lock_guard lock(mutex);
    for (const auto& locked : lockedBy) {
        if (locked.second != 0 && locked == wanted)
            return true;
    }
    return false;
}

void forget(int file)
{
    if (file >= 0 && file < kMostFiles) {
        const std::lock_guard lock(mutex);
        lockedBy[file] = {};
    }
}

int openWith(const char* name, const char* path, int flags, va_list more)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(more, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && (refuses("unnamed") || refuses("share"))) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list more;
    va_start(more, flags);
    const int file = openWith("open", path, flags, more);
    va_end(more);
    return file;
}

extern "C" __attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    va_list more;
    va_start(more, flags);
    const int file = openWith("open64", path, flags, more);
    va_end(more);
    return file;
}

extern "C" __attribute__((visibility("default"))) int flock(int file, int operation)
{
    const int result = next<int (*)(int, int)>("flock")(file, operation);
    if (result == 0 && file >= 0 && file < kMostFiles) {
        const auto locked = operation & LOCK_UN ? std::pair<dev_t, ino_t>{} : fileOf(file);
        const std::lock_guard lock(mutex);
        lockedBy[file] = locked;
    }
    return result;
}

extern "C" __attribute__((visibility("default"))) int close(int file)
{
    forget(file);
    return next<int (*)(int)>("close")(file);
}

extern "C" __attribute__((visibility("default"))) ssize_t write(int file, const void* bytes, size_t size)
{
    if (isLocked(file)) {
        errno = EACCES;
        return -1;
    }
    return next<ssize_t (*)(int, const void*, size_t)>("write")(file, bytes, size);
}

extern "C" __attribute__((visibility("default"))) ssize_t pwritev(int file, const iovec* pieces, int count,
                                                                  off_t offset)
{
    if (isLocked(file)) {
        errno = EACCES;
        return -1;
    }
    return next<ssize_t (*)(int, const iovec*, int, off_t)>("pwritev")(file, pieces, count, offset);
}

extern "C" __attribute__((visibility("default"))) ssize_t pwritev64(int file, const iovec* pieces, int count,
                                                                    off_t offset)
{
    return pwritev(file, pieces, count, offset);
}

extern "C" __attribute__((visibility("default"))) int linkat(int fromFolder, const char* from, int toFolder,
                                                             const char* to, int flags)
{
    if ((flags & AT_EMPTY_PATH) && refuses("links")) {
        errno = ENOENT;
        return -1;
    }
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                            flags);
}
