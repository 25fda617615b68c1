#pragma once
// The live picture of an intra-oral camera or frame grabber, from which stills and clips are taken.

#include "platform/video/MediaPipeline.h"

#include <QDialog>

class QComboBox;
class QListWidget;

namespace orvand {

class CameraSettingsPanel;
class TfrmColorControl;
class VideoView;

class Tkamera : public QDialog {
    Q_OBJECT

public:
    explicit Tkamera(QWidget* parent = nullptr);

    /// Escape ends a recording before it closes the window.
    void reject() override;
    void done(int result) override;

Q_SIGNALS:
    /// The still is on the clipboard.
    void stillCopied();
    /// Once for every recording, however it ended.
    void clipRecorded(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLayout* createButtons();
    QMenu* createSettingsMenu();
    void listSources();
    void sourceChosen();
    void goLive();
    void startCapture(const QString& file);
    void frameArrived();
    void captureFailed(const QString& reason);
    void takeStill();
    void toggleRecording();
    void finishRecording();
    void chooseSource();
    void chooseFormat();
    void chooseCodec();
    void updateControls();

    MediaPipeline pipeline_;
    QList<MediaDevice> devices_;
    /// Until the sound devices are known.
    std::optional<QList<MediaDevice>> microphones_;
    bool listing_ = false;
    /// The device's formats are being asked for.
    bool choosingFormat_ = false;
    std::optional<MediaFormat> format_;
    VideoCodec codec_ = VideoCodec::MotionJpeg;
    QString recordingFile_;
    bool awaitingFirstFrame_ = false;
    QTimer timeLimit_;
    VideoView* view_;
    CameraSettingsPanel* settings_;
    TfrmColorControl* colors_;
    QListWidget* statusList_;
    QComboBox* source_;
    QPushButton* reread_ = nullptr;
    QPushButton* live_ = nullptr;
    QPushButton* still_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* menuButton_ = nullptr;
};

} // namespace orvand
