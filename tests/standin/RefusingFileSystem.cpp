// Preloaded into a test program run anew, so that its files are written as on a file system that refuses
// what ORVAND_TEST_REFUSE names: "links" of a descriptor itself (AT_EMPTY_PATH), as the system does for a
// user without privilege; or, as a Windows share does, "share": no unnamed files (O_TMPFILE), and no
// writing to a file that carries a lock (flock), the holder's own writing included. Tests run as root on
// local disks, where all of it always works.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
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

/// Whether anybody holds a lock on the regular file: asked of the file itself, through a descriptor of
/// its own, so that nothing here can go stale or wait on a lock of ours.
bool isLocked(int file)
{
    struct stat seen = {};
    if (refused != Refusal::Share || ::fstat(file, &seen) != 0 || !S_ISREG(seen.st_mode))
        return false;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", file);
    const int other = next<int (*)(const char*, int, ...)>("open")(path, O_RDONLY | O_CLOEXEC);
    if (other < 0)
        return false;
    const auto lock = next<int (*)(int, int)>("flock");
    const bool locked = lock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!locked)
        lock(other, LOCK_UN);
    next<int (*)(int)>("close")(other);
    return locked;
}

int openWith(const char* path, int flags, va_list more)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(more, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && refused == Refusal::Share) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

ssize_t refuseIfLocked(int file)
{
    const int before = errno;
    const bool locked = isLocked(file);
    errno = locked ? EACCES : before;
    return locked ? -1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list more;
    va_start(more, flags);
    const int file = openWith(path, flags, more);
    va_end(more);
    return file;
}

// The same call under its other name, which 64-bit systems keep for old programs.
extern "C" __attribute__((visibility("default"), alias("open"))) int open64(const char* path, int flags, ...);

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
