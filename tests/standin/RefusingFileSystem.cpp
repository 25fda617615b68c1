// Preloaded into a test program run anew, so that its files are written as on a file system that refuses
// what ORVAND_TEST_REFUSE names: "unnamed" files (O_TMPFILE), as a network share does, or "links" of a
// descriptor itself (AT_EMPTY_PATH), as the system does for a user without privilege. Tests run as root
// on local disks, where both always work.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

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

int openWith(const char* name, const char* path, int flags, va_list more)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(more, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && refuses("unnamed")) {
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
