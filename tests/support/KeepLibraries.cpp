// For the sanitizers only. Device drivers are unloaded before LeakSanitizer looks, and it could then no
// longer tell their leaks from ours.
extern "C" [[gnu::visibility("default")]] int dlclose(void*)
{
    return 0;
}
