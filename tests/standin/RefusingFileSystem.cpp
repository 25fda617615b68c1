// Preloaded into a test program run anew, so that its files are written as on a file system that refuses
// what ORVAND_TEST_REFUSE names: "links" of a descriptor itself (AT_EMPTY_PATH), as the system does for a
// user without privilege; or, as a Windows share does, "share": no unnamed files (O_TMPFILE), and no
// writing to a file that carries a lock (flock), the holder's own writing included. Tests run as root on
// local disks, where all of it always works.

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Refusal { Nothing, Links, Share };

/// Read once, before the program's threads start; a test may change the environment later.
const Refusal refused = [] {
    const char* named = std::getenv("ORVAND_TEST_REFUSE");
    if (!named)
        return Refusal::Nothing;
    return std::strcmp(named, "links") == 0   ? Refusal::Links
           : std::strcmp(named, "share") == 0 ? Refusal::Share
                                              : Refusal::Nothing;
}();

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

/// The inode that each descriptor holds a lock on, 0 for none; the tests' files all lie on one file
/// system. Without a lock to take, so that a child between fork and exec, which closes descriptors, can
/// never wait for one.
constexpr int kMostFiles = 65536;
std::atomic<ino_t> lockedBy[kMostFiles];

ino_t inodeOf(int file)
{
    struct stat seen = {};
    return ::fstat(file, &seen) == 0 ? seen.st_ino : 0;
}

bool isLocked(int file)
{
    if (refused != Refusal::Share)
        return false;
    const ino_t wanted = inodeOf(file);
    for (const std::atomic<ino_t>& locked : lockedBy) {
        if (wanted != 0 && locked.load(std::memory_order_relaxed) == wanted)
            return true;
    }
    return false;
}

int openWith(const char* name, const char* path, int flags, va_list more)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(more, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && refused == Refusal::Share) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(const char*, int, ...)>(name)(path, flags, mode);
}

ssize_t refuseIfLocked(int file)
{
    if (!isLocked(file))
        return 0;
    errno = EACCES;
    return -1;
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
    if (result == 0 && refused == Refusal::Share && file >= 0 && file < kMostFiles)
        lockedBy[file] = operation & LOCK_UN ? 0 : inodeOf(file);
    return result;
}

extern "C" __attribute__((visibility("default"))) int close(int file)
{
    if (refused == Refusal::Share && file >= 0 && file < kMostFiles)
        lockedBy[file] = 0;
    return next<int (*)(int)>("close")(file);
}

extern "C" __attribute__((visibility("default"))) ssize_t write(int file, const void* bytes, size_t size)
{
    if (refuseIfLocked(file) < 0)
        return -1;
    return next<ssize_t (*)(int, const void*, size_t)>("write")(file, bytes, size);
}

extern "C" __attribute__((visibility("default"))) ssize_t pwritev(int file, const iovec* pieces, int count,
                                                                  off_t offset)
{
    if (refuseIfLocked(file) < 0)
        return -1;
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
    if ((flags & AT_EMPTY_PATH) && refused == Refusal::Links) {
        errno = ENOENT;
        return -1;
    }
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                            flags);
}
