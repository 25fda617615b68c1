/*
 * Starts the progress program when it is not on the message bus, and otherwise steers it with
 * posted messages. Two deadlines bridge the time between launch and the moment the program can be
 * found: one holds back further starts, the other lets an early stop be retried. A level counts
 * the starts sent to a running program, so that nested users don't hide each other's display.
 */
#include "core/progress/ProgressProgram.h"

#include "platform/process/Programs.h"
#include "platform/version/TVersionInfo.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace orvand {

using namespace std::chrono_literals;

namespace {

const QString mainFormClass = QStringLiteral("TProgressAppMainForm");
const QString messageWindowClass = QStringLiteral("TProgressAppMessageWindow");
constexpr int firstVersionWithMessageWindow = 4106;

/// The window that the display stays above.
qint64 ownerHandle()
{
    // The command line wins over the active window: "APPLICATIONHANDLE=1234" gives 1234. With
    // neither, the handle is 0.
    const QString prefix = "APPLICATIONHANDLE=";
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix, Qt::CaseInsensitive))
            return argument.mid(prefix.size()).toLongLong();
    }
    const QWidget* active = QApplication::activeWindow();
    return active ? qint64(active->effectiveWinId()) : 0;
}

/// Tells this client from others of the same progress program.
qint64 clientHandle()
{
    return QCoreApplication::applicationPid();
}

} // namespace

// The file's version is read once, here, and decides which window class to look for: 4106 and
// later use the message window. A replaced file therefore needs a new object.
ProgressProgram::ProgressProgram(const QString& path, QObject* parent)
    : QObject(parent), path_(path),
      programClass_(versionNumber(TVersionInfo(path).FileVersion) >= firstVersionWithMessageWindow
                        ? messageWindowClass
                        : mainFormClass)
{
    stopRetry_.setInterval(100ms);
    stopRetry_.setSingleShot(true);
    // Each timeout calls stop(), which arms the timer again for as long as the program is awaited
    // and not found.
    connect(&stopRetry_, &QTimer::timeout, this, [this] { stop(true); });
}

void ProgressProgram::start(const QString& caption, const QString& status)
{
    // A stop still waiting for its retry would otherwise hide the display that is now wanted.
    stopRetry_.stop();
    // For two seconds after a launch further starts are dropped, so that a program not yet on the
    // bus isn't launched twice. The deadline begins as expired, which lets the first start
    // through.
    if (!starting_.hasExpired())
        return;
    const QString peer = bus_.find(programClass_);
    if (peer.isEmpty())
        return launch(caption, status);

    bus_.post(peer, {.name = "ULV_SET_ACTIVE_TEMA", .text = QApplication::style()->name()});
    bus_.post(peer, {.name = "ULV_SET_ACTIVE_CAPTION", .text = caption});
    bus_.post(peer, {.name = "ULV_SET_ACTIVE_STATUS", .text = status});
    bus_.post(peer, {"ULV_SET_ACTIVE_HWND", ownerHandle()});
    ++level_;
    bus_.post(peer, {"ULV_ACTIVATE_PROGRESSAPP", clientHandle()});
}

void ProgressProgram::stop(bool force)
{
    const QString peer = bus_.find(programClass_);
    if (peer.isEmpty()) {
        // The retry is forced even if this call was not. If no launch has succeeded within the
        // last 60 seconds, the stop ends here.
        if (!expected_.hasExpired())
            stopRetry_.start();
        return;
    }
    // A launch doesn't raise the level, so the first stop after it stays at 0 and hides. After two
    // starts sent to a running program, the first stop leaves 1 and the second hides.
    level_ = std::max(level_ - 1, 0);
    bus_.post(peer, {"ULV_INACTIVATE_PROGRESSAPP", clientHandle()});
    if (force || level_ == 0)
        bus_.post(peer, {"ULV_HIDENOW_PROGRESSAPP", clientHandle()});
}

void ProgressProgram::quitRunning()
{
    MessageBus bus;
    // Both classes are tried, as the version of the running program isn't known here.
    for (const QString& programClass : {mainFormClass, messageWindowClass})
        bus.post(bus.find(programClass), {"WM_QUIT"});
}

void ProgressProgram::launch(const QString& caption, const QString& status)
{
    // Set before the launch, so a failed one also holds back new attempts for two seconds.
    starting_.setRemainingTime(2s);
    if (startProgram(path_, {"CAPTION=" + caption, "STYLE=" + QApplication::style()->name(),
                             "STATUS=" + status, "CLIENTHWND=" + QString::number(ownerHandle())}))
        expected_.setRemainingTime(60s);
}

} // namespace orvand
