// Preloaded into every program that a test starts, so that none of them reads the machine's tables of
// file systems: a camera's memory card that is mounted there would otherwise be found as a camera by
// every test that lists cameras. A test sees only the camera folders that it sets up itself.

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr const char* kTables[] = {"/etc/fstab", "/etc/mtab", "/proc/mounts", "/proc/self/mounts"};

} // namespace

extern "C" __attribute__((visibility("default"))) FILE* setmntent(const char* file, const char* mode)
{
    for (const char* table : kTables) {
        if (std::strcmp(file, table) == 0)
            return std::fopen("/dev/null", "r");
    }
    using Open = FILE* (*)(const char*, const char*);
    static const auto open = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "setmntent"));
    return open(file, mode);
}
