// Prints the device helper that a clinic's build would start, which the environment must not choose.

#include "platform/devices/DeviceHelper.h"

#include <cstdio>

int main()
{
    std::puts(qPrintable(orvand::DeviceHelper::program()));
}
