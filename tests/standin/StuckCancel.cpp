// Preloaded into the real device helper by a test, so that every scanner cancel sticks, as a driver's
// now and then does and cannot be made to on demand. The shipped helper has no such switch.

#include <sane/sane.h>

#include <unistd.h>

extern "C" __attribute__((visibility("default"))) void sane_cancel(SANE_Handle)
{
    for (;;)
        ::pause();
}
