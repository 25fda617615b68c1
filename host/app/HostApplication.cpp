#include "host/app/HostApplication.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "platform/version/TVersionInfo.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace orvand {

namespace {

int signalDescriptor = -1;

} // namespace

HostApplication::HostApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    describe();
    setDesktopFileName("orvand");
    setWindowIcon(QIcon::fromTheme("orvand", themeIcon("folder-pictures")));
    // Between a log-out and the log-in window no window is open.
    setQuitOnLastWindowClosed(false);
    exitOnSignals();
}

void HostApplication::describe()
{
    setApplicationName("orvand");
    setApplicationVersion(TVersionInfo().ProductVersion);
}

void HostApplication::exitOnSignals()
{
    signalDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto* notifier = new QSocketNotifier(signalDescriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [notifier] {
        notifier->setEnabled(false);
        exit();
    });

    struct sigaction action = {};
    action.sa_handler = [](int) { eventfd_write(signalDescriptor, 1); };
    // A second signal ends a program that does not answer the first.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportUnhandledError(error);
        return false;
    }
}

void reportUnhandledError(const std::exception& error)
{
    // Showing a box would only use up more of them.
    if (errorText(error).toUpper() != "OUT OF SYSTEM RESOURCES")
        showFailure("Ett ohanterat fel har uppstått i programmet!", error);
}

} // namespace orvand
