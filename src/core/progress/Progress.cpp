/*
 * Shows that work is going on, either through the separate progress program or, when that can't be
 * reached, in a window of its own. The public start and stop functions post their work to the UI
 * thread, where it uses the one shared `display`. A start first settles whether the program must
 * be fetched, then looks for it, and then picks the display.
 */
#include "core/progress/Progress.h"

#include "core/log/EventLog.h"
#include "core/progress/ProgressProgram.h"
#include "core/progress/TfrmProgress.h"
#include "core/translation/Translation.h"
#include "core/update/Downloads.h"
#include "core/util/UiThread.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>

namespace orvand {

namespace {

const QString programFileName = QStringLiteral("ULV_ProgressApp.exe");

struct Display {
    ProgressSetup setup;
    std::function<void(const QString&)> fetch;
    /// The program needs no fetching.
    bool settled = false;
    // True while start() runs, so that a start made during a fetch is ignored.
    bool busy = false;
    // Qt stacks override cursors, so this remembers whether one has been set here and must be
    // restored.
    bool waitCursor = false;
    // The program object is a child of the application object and may be deleted with it; the
    // pointer then becomes null.
    QPointer<ProgressProgram> program;
    QPointer<TfrmProgress> window;
};

Display display;

void setWaitCursor(bool waiting)
{
    // Several starts in a row set one cursor, and the first stop restores it.
    if (std::exchange(display.waitCursor, waiting) == waiting)
        return;
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void showWindow(const QString& caption, const QString& status)
{
    setWaitCursor(true);
    if (!display.window)
        display.window = new TfrmProgress;
    display.window->present(caption, status);
}

void closeWindow()
{
    setWaitCursor(false);
    // The next window is a new one, so its elapsed time starts from zero again.
    delete display.window;
}

/// The suite keeps the program up to date for the programs that it starts.
bool startedFromSuite()
{
    return !QCoreApplication::arguments().filter("STARTEDFROMSUITE=1", Qt::CaseInsensitive).isEmpty();
}

void fetchProgram(const QString& path)
{
    // The link is dropped along with the running program. reachableProgram() compares paths alone,
    // so an old link would keep the window class chosen for the replaced file.
    ProgressProgram::quitRunning();
    delete display.program;
    showWindow(TranslateText("Uppdaterar"),
               TranslateText("Laddar ner ny version av ULV_ProgressApp.exe, vänta..."));
    try {
        display.fetch(path);
    } catch (const std::exception& error) {
        // A failed download is logged and not thrown: locateProgram() goes on with whatever usable
        // file there is.
        logFailure("StartProgressApp", 1, errorText(error));
    }
    closeWindow();
}

void locateProgram()
{
    const Downloads files{display.setup.applicationFolder, display.setup.appDataFolder};
    // Marked as settled before the fetch, so a failed attempt is not repeated at the next start.
    if (!std::exchange(display.settled, true) && !files.appDataFolder.isEmpty())
        fetchProgram(files.appDataFolder + programFileName);
    if (const auto program = files.usable(programFileName))
        display.setup.programPath = *program;
}

ProgressProgram* reachableProgram()
{
    const QString path = display.setup.programPath;
    if (!QFileInfo(path).isExecutable())
        return nullptr;
    if (!display.program || display.program->path() != path) {
        delete display.program;
        display.program = new ProgressProgram(path, QCoreApplication::instance());
    }
    return display.program->isReachable() ? display.program : nullptr;
}

void start(const QString& caption, const QString& status, bool onlyIfReady)
{
    // Fetching the program shows progress of its own.
    if (display.busy)
        return;
    // Resets the flag on every way out, exceptions included.
    const QScopedValueRollback busy(display.busy, true);

    // Once settled it stays so until a new fetcher is set. Without a fetcher, or when started from
    // the suite, there is nothing to wait for.
    display.settled = display.settled || !display.fetch || startedFromSuite();
    if (!display.settled || !QFileInfo::exists(display.setup.programPath)) {
        // Leaves before locateProgram(), so such a call never sets off a download.
        if (onlyIfReady)
            return;
        locateProgram();
    }
    if (ProgressProgram* program = reachableProgram()) {
        setWaitCursor(true);
        program->start(caption, status);
    } else {
        showWindow(caption, status);
    }
}

} // namespace

void StartProgressApp(const QString& caption, const QString& status, bool onlyIfReady)
{
    postToUiThread([=] { start(caption, status, onlyIfReady); });
}

void StopProgressApp(bool force)
{
    // Levels are counted by the program link alone; the wait cursor and the own window go at any
    // stop.
    postToUiThread([force] {
        if (display.program)
            display.program->stop(force);
        closeWindow();
    });
}

void ShowProgressThread(const QString& caption, const QString& status)
{
    postToUiThread([=] { showWindow(caption, status); });
}

void StopProgressThread()
{
    postToUiThread(closeWindow);
}

void setUpProgress(const ProgressSetup& setup)
{
    StopProgressApp(true);
    delete display.program;
    display.setup = setup;
}

void setProgressProgramFetcher(std::function<void(const QString& path)> fetch)
{
    display.fetch = std::move(fetch);
    display.settled = false;
}

} // namespace orvand
