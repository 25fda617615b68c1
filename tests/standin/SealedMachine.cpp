// Preloaded into every program that a test starts, and into the test program itself, so that none of them
// sees what is attached to the machine:
// - the tables of file systems: a camera's memory card that is mounted there would otherwise be found as a
//   camera by every test that lists cameras;
// - GStreamer's providers of devices, which would list the machine's cameras, capture cards and
//   microphones: all but the sound server's are ranked so that nobody asks them, as GStreamer starts. The
//   sound server is the one that the test points PULSE_SERVER at.
// A test sees only the camera folders and devices that it sets up itself.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr const char* kTables[] = {"/etc/fstab", "/etc/mtab", "/proc/mounts", "/proc/self/mounts"};
constexpr auto kSoundServers = "pulsedeviceprovider";

/// GLib's list, whose layout is part of its interface.
struct List {
    void* data;
    List* next;
    List* prev;
};

/// GStreamer's own functions, from the copy that the program has loaded, also where a library that the
/// program loaded later brought it in for itself alone; this library does not load GStreamer into the
/// many programs that have no use for it.
template <typename Function>
Function gstreamer(const char* name)
{
    static void* const loaded = ::dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    auto* found = loaded ? reinterpret_cast<Function>(::dlsym(loaded, name)) : nullptr;
    if (!found) {
        // Carrying on would let the test see the machine's devices.
        std::fprintf(stderr, "libsealed_machine.so: GStreamer has no %s, so its devices cannot be hidden\n",
                     name);
        std::abort();
    }
    return found;
}

void hideCaptureDevices()
{
    const auto registry = gstreamer<void* (*)()>("gst_registry_get");
    const auto features = gstreamer<List* (*)(void*, unsigned long)>("gst_registry_get_feature_list");
    const auto providers = gstreamer<unsigned long (*)()>("gst_device_provider_factory_get_type");
    const auto nameOf = gstreamer<char* (*)(void*)>("gst_object_get_name");
    const auto release = gstreamer<void (*)(void*)>("g_free");
    const auto setRank = gstreamer<void (*)(void*, unsigned)>("gst_plugin_feature_set_rank");
    const auto freeList = gstreamer<void (*)(List*)>("gst_plugin_feature_list_free");
    List* all = features(registry(), providers());
    for (const List* item = all; item; item = item->next) {
        char* name = nameOf(item->data);
        if (!name || std::strcmp(name, kSoundServers) != 0)
            setRank(item->data, 0);
        release(name);
    }
    freeList(all);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" __attribute__((visibility("default"))) FILE* setmntent(const char* file, const char* mode)
{
    for (const char* table : kTables) {
        if (std::strcmp(file, table) == 0)
            return std::fopen("/dev/null", "r");
    }
    static const auto open = next<FILE* (*)(const char*, const char*)>("setmntent");
    return open(file, mode);
}

extern "C" __attribute__((visibility("default"))) int gst_init_check(int* argc, char*** argv, void** error)
{
    static const auto start = gstreamer<int (*)(int*, char***, void**)>("gst_init_check");
    const int started = start(argc, argv, error);
    if (started)
        hideCaptureDevices();
    return started;
}

extern "C" __attribute__((visibility("default"))) void gst_init(int* argc, char*** argv)
{
    static const auto start = gstreamer<void (*)(int*, char***)>("gst_init");
    start(argc, argv);
    hideCaptureDevices();
}
