#pragma once
// The video window's player: the picture, the seek bar and the buttons that play and record.

#include "platform/video/MediaPipeline.h"
#include "platform/video/ScreenSaverPause.h"

#include <QWidget>

class QDialog;
class QSlider;
class QToolBar;

namespace orvand {

class TfrmVideoRecSettings;
class VideoView;

class VideoPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VideoPlayer(bool mayRecord);

    /// Plays the clip in a loop, and reports it when that cannot be done.
    void open(const QString& path);
    /// Records from the chosen devices to a free name, which recordingStarted() gives once the recording
    /// runs. `fallbackFolder` is used unless the settings name one. Throws when it cannot start at once;
    /// a start that fails later is told to the user and leaves no file.
    void record(const QString& fallbackFolder);
    /// Ends playback or recording without a word.
    void shutDown();

    void pause() { pipeline_.pause(); }
    bool isRecording() const { return recording_; }
    /// A recording has been asked for and has not yet begun.
    bool isStarting() const { return !starting_.isEmpty(); }
    /// The frame being shown, or null.
    QImage frame() const { return pipeline_.frame(); }

Q_SIGNALS:
    void recordRequested();
    void recordingStarted(const QString& file);
    /// Also when a recording that was asked for could not begin.
    void recordingStopped();

private:
    QToolBar* createToolBar();
    QAction* addTool(QToolBar* bar, const char* name, const QString& hint, const char* icon,
                     const char* menuText = nullptr);
    void stop();
    void setFullScreen(bool full);
    void showPosition();
    void began();
    /// Removes the file of a recording that has not begun.
    void dropStart();
    void reportFailure(const QString& reason);
    void updateActions();

    MediaPipeline pipeline_;
    ScreenSaverPause screenSaver_;
    QTimer loop_;
    QString path_;
    bool mayRecord_;
    bool recording_ = false;
    /// The file of a recording that waits for its input line.
    QString starting_;
    VideoView* view_;
    QSlider* seekBar_;
    TfrmVideoRecSettings* settings_;
    /// Borrows the view in full-screen mode.
    QDialog* screen_;
    QAction* play_ = nullptr;
    QAction* pause_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* fullScreen_ = nullptr;
    QAction* record_ = nullptr;
    QAction* showSettings_ = nullptr;
};

} // namespace orvand
