#pragma once
// The "system is working" display: the suite's progress program when there is one, else the module's
// own window. Texts are shown as given. None of these functions runs the event loop, and any thread
// may call them.

#include <QString>

#include <functional>

namespace orvand {

/// Shows or updates the display. With `onlyIfReady` nothing is shown unless the progress program
/// is known to be in place.
void StartProgressApp(const QString& caption, const QString& status, bool onlyIfReady = false);
/// Ends one level; `force` hides the display whatever the level.
void StopProgressApp(bool force = false);

/// The module's own window, whether or not there is a progress program.
void ShowProgressThread(const QString& caption, const QString& status);
void StopProgressThread();

/// Shows the display for as long as it lives.
class ProgressScope {
public:
    ProgressScope(const QString& caption, const QString& status, bool onlyIfReady = false)
    {
        StartProgressApp(caption, status, onlyIfReady);
    }
    ~ProgressScope() { StopProgressApp(); }
    Q_DISABLE_COPY_MOVE(ProgressScope)
};

/// Where the progress program is looked for; from the host context.
struct ProgressSetup {
    QString programPath;
    QString appDataFolder;
    QString applicationFolder;
};

/// Also ends any display and drops the link to the program, so pass {} before the module unloads.
void setUpProgress(const ProgressSetup& setup);

/// `fetch` brings the newest, verified progress program to the path it is given. It is called at
/// most once; set it only while an update server is configured.
void setProgressProgramFetcher(std::function<void(const QString& path)> fetch);

} // namespace orvand
