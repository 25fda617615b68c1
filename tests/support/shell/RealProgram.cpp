/*
 * Runs a virtual display, a window manager and the built program as child processes, and works the
 * program through xdotool. They start in that order, because each needs the one before it, and get
 * their environment from one shared member. What xdotool does takes effect some time later, so the
 * waiting methods poll through await, which keeps the test's own event loop running between tries.
 */
#include "support/shell/RealProgram.h"

#include "platform/Error.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace orvand {

namespace {

/// A first start creates a database cluster, which is slow on a busy machine.
constexpr std::chrono::seconds patience(150);

} // namespace

RealProgram::RealProgram() : environment_(QProcessEnvironment::systemEnvironment())
{
    // With -displayfd 1 Xvfb picks a free display number itself and prints it when it is ready:
    // the line "5" becomes the DISPLAY ":5".
    launch(display_, outsideProgram("Xvfb"),
           {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
    await("the display", [this] { return display_.canReadLine(); });
    environment_.insert("DISPLAY", ':' + display_.readLine().trimmed());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    // The window manager stands for the desktop, not for the user whose folders the program must leave
    // alone: it keeps its log elsewhere.
    const QProcessEnvironment program = environment_;
    environment_.insert("XDG_CACHE_HOME", scratchFolder());
    launch(windowManager_, outsideProgram("openbox"), {"--sm-disable"});
    environment_ = program;
    // The number of desktops is set by the window manager, so an empty answer means that it is not
    // ready.
    await("the window manager", [this] { return !xdotool({"get_num_desktops"}).isEmpty(); });
    // Merged, so that the readAll calls in the error messages also get what went to the error
    // output.
    program_.setProcessChannelMode(QProcess::MergedChannels);
}

RealProgram::~RealProgram()
{
    // Asked, not killed: the program stops its database server on the way out.
    for (QProcess* process : {&program_, &windowManager_, &display_}) {
        // The display goes last, since the other two are its clients.
        process->terminate();
        process->waitForFinished(60'000);
    }
}

void RealProgram::launch(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(environment_);
    // This runs in the child before the program is loaded. The kernel then sends SIGTERM to the
    // child when its parent dies, so a crashed test leaves no display or program behind.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error(program + ": " + process.errorString());
}

void RealProgram::await(const QString& what, const std::function<bool()>& condition)
{
    // The condition is tried before the deadline is looked at, so it runs at least once. An Error
    // thrown by the condition ends the wait at once, as when visibleWindows finds that the program
    // has ended.
    const QDeadlineTimer deadline(patience);
    while (!condition()) {
        if (deadline.hasExpired()) {
            QString report = "waited in vain for " + what + '\n';
            for (const QString& id : visibleWindows())
                report += "window: " + xdotool({"getwindowname", id}) + '\n';
            throw Error(report + program_.readAll());
        }
        QTest::qWait(100);
    }
}

QString RealProgram::xdotool(const QStringList& arguments) const
{
    // A failed call is not reported: it gives an empty text, which callers that poll take as "not
    // yet".
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start(outsideProgram("xdotool"), arguments);
    tool.waitForFinished(60'000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void RealProgram::start(const QStringList& arguments)
{
    launch(program_, QCoreApplication::applicationDirPath() + "/orvand", arguments);
}

int RealProgram::waitForExit()
{
    await("the program to end", [this] { return program_.state() == QProcess::NotRunning; });
    if (program_.exitStatus() != QProcess::NormalExit)
        throw Error("the program crashed\n" + program_.readAll());
    return program_.exitCode();
}

void RealProgram::crash()
{
    // kill() sends SIGKILL, which a process cannot handle, so nothing is tidied up as it would be
    // after terminate().
    program_.kill();
    program_.waitForFinished();
}

QStringList RealProgram::visibleWindows()
{
    if (program_.state() == QProcess::NotRunning)
        throw Error("the program has ended\n" + program_.readAll());
    return xdotool({"search", "--onlyvisible", "--class", "orvand"}).split('\n', Qt::SkipEmptyParts);
}

QString RealProgram::windowCalled(const QString& titlePart, const QStringList& among) const
{
    // xdotool's own search cannot match letters such as å.
    for (const QString& id : among)
        if (xdotool({"getwindowname", id}).contains(titlePart))
            return id;
    return {};
}

void RealProgram::waitForWindow(const QString& titlePart, Focus focus)
{
    await("a window called " + titlePart, [&] {
        const QString id = windowCalled(titlePart, visibleWindows());
        if (id.isEmpty() || focus == Focus::Leave)
            return !id.isEmpty();
        // Activating is a request to the window manager, so the focus is read back. If another
        // window has it, the next poll asks again.
        xdotool({"windowactivate", id});
        return xdotool({"getwindowfocus"}) == id;
    });
}

void RealProgram::waitUntilClosed(const QString& titlePart)
{
    await(titlePart + " to close", [&] {
        // The search gives nothing at all when any window goes away under it.
        const QStringList windows = visibleWindows();
        return !windows.isEmpty() && windowCalled(titlePart, windows).isEmpty();
    });
}

void RealProgram::click(QPoint onScreen, Button button)
{
    xdotool({"mousemove", QString::number(onScreen.x()), QString::number(onScreen.y()), "click",
             QString::number(int(button))});
}

void RealProgram::press(const QString& keys)
{
    // "Tab Return" becomes two keys, one after the other, while "ctrl+q" stays one combination.
    xdotool(QStringList{"key"} + keys.split(' '));
}

void RealProgram::type(const QString& text)
{
    // After "--" a text such as "-5" is typed and not read as an option.
    xdotool({"type", "--", text});
}

} // namespace orvand
