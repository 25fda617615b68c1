/*
 * Starts a dbus-daemon on a socket in a temporary folder and points both bus variables at it, so
 * that programs started later inherit the address. The previous values are saved before anything
 * changes and put back before the daemon is killed. dbusSend() names the bus explicitly instead of
 * relying on those variables.
 */
#include "support/platform/PrivateBus.h"

#include "platform/Error.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <csignal>
#include <sys/prctl.h>

namespace orvand {

namespace {

constexpr const char* sessionVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* systemVariable = "DBUS_SYSTEM_BUS_ADDRESS";

void restore(const char* variable, const QByteArray& value)
{
    // qgetenv() reads an unset variable as empty, so an empty value means that the variable is
    // removed again.
    if (value.isEmpty())
        qunsetenv(variable);
    else
        qputenv(variable, value);
}

} // namespace

PrivateBus::PrivateBus()
    : previousSession_(qgetenv(sessionVariable)), previousSystem_(qgetenv(systemVariable))
{
    // Has the kernel kill the daemon when the thread that started it ends, even if the destructor
    // never runs.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    daemon_.start(outsideProgram("dbus-daemon"), {"--session", "--nofork", "--print-address",
                                                  "--address=unix:path=" + folder_.filePath("bus")});
    // The address may arrive in pieces, so this waits for a whole line. Reading it also shows that
    // the daemon has got as far as having an address.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(60'000))
            throw Error("dbus-daemon: " + daemon_.errorString() + daemon_.readAllStandardError());
    }
    address_ = daemon_.readLine().trimmed();
    qputenv(sessionVariable, address_.toUtf8());
    qputenv(systemVariable, address_.toUtf8());
}

PrivateBus::~PrivateBus()
{
    restore(sessionVariable, previousSession_);
    restore(systemVariable, previousSystem_);
    daemon_.kill();
    daemon_.waitForFinished();
}

QString PrivateBus::dbusSend(const QString& programClass, const QString& name, qint64 wParam, qint64 lParam,
                             const QString& text) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(outsideProgram("dbus-send"),
                  {"--bus=" + address_, "--print-reply=literal", "--reply-timeout=60000",
                   "--dest=se.ulvenor." + programClass, "/se/ulvenor/Messages", "se.ulvenor.Messages." + name,
                   "int64:" + QString::number(wParam), "int64:" + QString::number(lParam), "string:" + text});
    // Events keep running during the wait, so a receiver in this very process can answer; a
    // blocking wait would hold up its reply.
    if (!eventually([&] { return process.state() == QProcess::NotRunning; }))
        throw Error("dbus-send did not finish");
    return QString::fromUtf8(process.readAll()).trimmed();
}

} // namespace orvand
