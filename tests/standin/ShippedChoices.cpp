// Prints what a clinic's build would choose where the test build lets the environment choose: the device
// helper that it starts, on the first line, and the socket that its event log writes to, on the second.

#include "platform/devices/DeviceHelper.h"
#include "platform/eventlog/TEventLog.h"

#include <cstdio>

int main()
{
    std::puts(qPrintable(orvand::DeviceHelper::program()));
    std::puts(qPrintable(orvand::TEventLog::socketPath()));
}
