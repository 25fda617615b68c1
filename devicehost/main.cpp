// The device helper: hosts the scanner and camera drivers for one running program, over the channel
// that it inherits, and ends when the program closes it or is gone.

#include "DeviceServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

/// After the program has let go, the drivers get this long to unload.
constexpr int kGraceMs = 3000;

/// A driver may hang for good; this thread still notices when the program is no longer there.
void watchProgram(pid_t program)
{
    for (;;) {
        pollfd channel{orvand::device::kChannelDescriptor, POLLRDHUP, 0};
        const int ready = ::poll(&channel, 1, 1000);
        const bool hungUp = ready > 0 && (channel.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
        if (hungUp || ::getppid() != program) {
            ::usleep(kGraceMs * 1000);
            ::_exit(0);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::string_view(argv[1]) != "--parent") {
        std::fputs("usage: orvand-devices --parent PID, with the channel as descriptor 3\n", stderr);
        return 2;
    }
    // Whatever a driver starts must not hold the channel open once this process is gone, or the
    // program would wait out its time-out instead of seeing the end at once.
    ::fcntl(orvand::device::kChannelDescriptor, F_SETFD, FD_CLOEXEC);
    std::signal(SIGPIPE, SIG_IGN);
    std::thread(watchProgram, pid_t(std::atoi(argv[2]))).detach();
    try {
        orvand::device::DeviceChannel channel(orvand::device::kChannelDescriptor);
        orvand::DeviceServer(channel).run();
        // A stuck driver's threads would keep the process from ending.
        std::_Exit(0);
    } catch (const orvand::device::ChannelClosed&) {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvand-devices: %s\n", error.what());
        return 1;
    }
}
