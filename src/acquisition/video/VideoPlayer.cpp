#include "acquisition/video/VideoPlayer.h"

#include "acquisition/video/TfrmColorControl.h"
#include "acquisition/video/TfrmVideoRecSettings.h"
#include "acquisition/video/VideoView.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QToolBar>

using namespace std::chrono_literals;

namespace orvand {

namespace {

QSlider* addSlider(QToolBar* bar, const QString& caption, int most, int value)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, most);
    slider->setPageStep(most / 10);
    slider->setValue(value);
    bar->addSeparator();
    bar->addWidget(new QLabel(caption));
    bar->addWidget(slider);
    return slider;
}

} // namespace

VideoPlayer::VideoPlayer(bool mayRecord)
    : mayRecord_(mayRecord), view_(new VideoView(pipeline_)), seekBar_(new QSlider(Qt::Horizontal)),
      settings_(new TfrmVideoRecSettings(this)), screen_(new QDialog(this))
{
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view_);
    layout->addWidget(seekBar_);
    layout->addWidget(createToolBar());

    (new QVBoxLayout(screen_))->setContentsMargins({});
    connect(screen_, &QDialog::finished, this, [this] { fullScreen_->setChecked(false); });

    connect(seekBar_, &QSlider::valueChanged, this,
            [this](int ms) { pipeline_.seek(std::chrono::milliseconds(ms)); });
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &VideoPlayer::showPosition);
    clock->start(200ms);

    loop_.setSingleShot(true);
    connect(&loop_, &QTimer::timeout, this, [this] { pipeline_.seek(0ms); });
    connect(&pipeline_, &MediaPipeline::ended, this, [this] { recording_ ? stop() : loop_.start(1s); });
    connect(&pipeline_, &MediaPipeline::started, this, &VideoPlayer::began);
    connect(&pipeline_, &MediaPipeline::failed, this, &VideoPlayer::reportFailure);
    connect(settings_, &TfrmVideoRecSettings::unsettled, this, &VideoPlayer::updateActions);
    connect(settings_, &TfrmVideoRecSettings::settled, this, &VideoPlayer::updateActions);
    updateActions();
}

QToolBar* VideoPlayer::createToolBar()
{
    auto* bar = new QToolBar;
    play_ = addTool(bar, "btPlay", "Spela upp video", "media-playback-start", "&Play");
    pause_ = addTool(bar, "btPause", "Pausa video", "media-playback-pause", "P&ause");
    stop_ = addTool(bar, "btStop", "Stoppa uppspelning", "media-playback-stop", "&Stop");
    QAction* colors = addTool(bar, "showColorControls", "Show ColorControls", "color-management");
    fullScreen_ =
        addTool(bar, "btFullScreen", "Visa video i fullskärmsläge", "view-fullscreen", "&FullScreen");
    fullScreen_->setCheckable(true);
    bar->addSeparator();
    record_ = addTool(bar, "btRecord", "Spela in video", "media-record");
    showSettings_ = addTool(bar, "btVideoSettings", "Inspelningsinställningar", "configure");
    QSlider* zoom = addSlider(bar, "Zoom:", 99, 0);
    QSlider* volume = addSlider(bar, "Volume", MediaPipeline::fullVolume, MediaPipeline::fullVolume);

    connect(play_, &QAction::triggered, &pipeline_, &MediaPipeline::play);
    connect(pause_, &QAction::triggered, &pipeline_, &MediaPipeline::pause);
    connect(stop_, &QAction::triggered, this, &VideoPlayer::stop);
    connect(colors, &QAction::triggered, new TfrmColorControl(pipeline_, view_), &TfrmColorControl::popUp);
    connect(fullScreen_, &QAction::toggled, this, &VideoPlayer::setFullScreen);
    connect(record_, &QAction::triggered, this, &VideoPlayer::recordRequested);
    connect(showSettings_, &QAction::triggered, this, [this] {
        settings_->exec();
        updateActions();
    });
    connect(zoom, &QSlider::valueChanged, view_, &VideoView::setZoom);
    connect(volume, &QSlider::valueChanged, this, [this](int level) {
        pipeline_.setVolume(level);
        view_->flashVolume(double(level) / MediaPipeline::fullVolume);
    });
    return bar;
}

QAction* VideoPlayer::addTool(QToolBar* bar, const char* name, const QString& hint, const char* icon,
                              const char* menuText)
{
    QAction* action = bar->addAction(themeIcon(icon), menuText ? menuText : hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    if (menuText)
        view_->addAction(action);
    return action;
}

void VideoPlayer::open(const QString& path)
{
    path_ = path;
    if (QFile::exists(path))
        guarded("Det går inte att spela upp den här videon!", [&] { pipeline_.playFile(path); });
    updateActions();
}

void VideoPlayer::record(const QString& fallbackFolder)
{
    const QDir folder(settings_->recordFolder().isEmpty() ? fallbackFolder : settings_->recordFolder());
    makeFolder(folder.path());
    Capture capture = settings_->inputs();
    for (int n = 0; capture.file.isEmpty(); ++n) {
        const QString name = folder.filePath(QStringLiteral("ulvenor_temp_video%1.avi").arg(n));
        if (createFileExclusively(name, {}))
            capture.file = name;
    }
    try {
        pipeline_.capture(capture);
    } catch (const Error&) {
        QFile::remove(capture.file);
        open(path_);
        throw;
    }
    starting_ = capture.file;
    if (pipeline_.isStarting())
        updateActions();
    else
        began();
}

void VideoPlayer::began()
{
    path_ = std::exchange(starting_, {});
    recording_ = true;
    updateActions();
    Q_EMIT recordingStarted(path_);
}

void VideoPlayer::dropStart()
{
    if (!starting_.isEmpty())
        QFile::remove(std::exchange(starting_, {}));
}

void VideoPlayer::stop()
{
    loop_.stop();
    if (!recording_) {
        pipeline_.pause();
        pipeline_.seek(0ms);
        return;
    }
    pipeline_.close();
    if (std::exchange(recording_, false)) {
        Q_EMIT recordingStopped();
        open(path_);
    }
}

void VideoPlayer::shutDown()
{
    const QSignalBlocker quiet(pipeline_);
    fullScreen_->setChecked(false);
    pipeline_.close();
    dropStart();
    recording_ = false;
    updateActions();
}

void VideoPlayer::setFullScreen(bool full)
{
    if (!full) {
        static_cast<QBoxLayout*>(layout())->insertWidget(0, view_);
        screen_->hide();
        return;
    }
    screen_->layout()->addWidget(view_);
    screen_->showFullScreen();
}

void VideoPlayer::showPosition()
{
    const int position = static_cast<int>(pipeline_.position().count());
    view_->setCaption(QTime::fromMSecsSinceStartOfDay(position).toString("h:mm:ss"));
    if (seekBar_->isSliderDown())
        return;
    const QSignalBlocker quiet(seekBar_);
    seekBar_->setMaximum(static_cast<int>(pipeline_.duration().count()));
    seekBar_->setPageStep(seekBar_->maximum() / 10);
    seekBar_->setValue(position);
}

void VideoPlayer::reportFailure(const QString& reason)
{
    if (!starting_.isEmpty()) {
        // Nothing was recorded; the clip shown before comes back.
        dropStart();
        open(path_);
        Q_EMIT recordingStopped();
        showFailure("Det gick inte att öppna videokällan!", Error(reason));
        return;
    }
    const bool wasRecording = std::exchange(recording_, false);
    updateActions();
    if (wasRecording) {
        Q_EMIT recordingStopped();
        showFailure("Det gick inte att öppna videokällan!", Error(reason));
        return;
    }
    if (AskYesNoRaw(TranslateText("Det går inte att spela upp videon!") + "\r\r" +
                    TranslateText("Försöka med det program som är associerat med ") + '.' +
                    QFileInfo(path_).suffix() + TranslateText("-filer?")) == Answer::Yes)
        shellOpen(path_);
}

void VideoPlayer::updateActions()
{
    const bool playing = pipeline_.isOpen() && !recording_;
    const Capture inputs = settings_->inputs();
    play_->setEnabled(playing);
    pause_->setEnabled(playing);
    seekBar_->setEnabled(playing);
    stop_->setEnabled(pipeline_.isOpen());
    // Until the devices are known, a recording would not have the chosen ones.
    const bool busy = recording_ || !starting_.isEmpty();
    record_->setEnabled(mayRecord_ && !busy && settings_->isSettled() && (inputs.video || inputs.audio));
    showSettings_->setEnabled(!busy);
}

} // namespace orvand
