#include "acquisition/video/Tkamera.h"

#include "acquisition/devices/DeviceChoice.h"
#include "acquisition/video/CameraSettingsPanel.h"
#include "acquisition/video/CaptureDevices.h"
#include "acquisition/video/TfrmColorControl.h"
#include "acquisition/video/VideoView.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "platform/files/Files.h"
#include "platform/video/AskAside.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QUuid>

using namespace std::chrono_literals;

namespace orvand {

namespace {

constexpr qsizetype mostSources = 10;
constexpr int recordedFramesPerSecond = 15;
const QString startRecording = "Starta inspelning... (F9)";

} // namespace

Tkamera::Tkamera(QWidget* parent)
    : QDialog(parent), view_(new VideoView(pipeline_)), settings_(new CameraSettingsPanel),
      colors_(new TfrmColorControl(pipeline_, view_)), statusList_(new QListWidget), source_(new QComboBox)
{
    setObjectName("kamera");
    setWindowTitle("Video");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* middle = new QHBoxLayout;
    middle->addWidget(statusList_);
    middle->addWidget(view_, 1);
    middle->addWidget(settings_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createButtons());
    layout->addLayout(middle);
    statusList_->hide();
    settings_->hide();
    resize(1000, 640);
    InitializeForm(this);

    const auto applyView = [this] {
        view_->setScaled(settings_->isScaled());
        view_->setAspect(settings_->aspect());
    };
    const auto setMaximized = [this](bool on) {
        setWindowState(on ? Qt::WindowMaximized : Qt::WindowNoState);
    };
    applyView();
    setMaximized(settings_->startsMaximized());
    connect(settings_, &CameraSettingsPanel::viewChanged, this, applyView);
    connect(settings_, &CameraSettingsPanel::maximizedChanged, this, setMaximized);
    connect(settings_, &CameraSettingsPanel::activateRequested, this, &Tkamera::goLive);
    connect(source_, &QComboBox::activated, this, &Tkamera::sourceChosen);
    connect(&pipeline_, &MediaPipeline::frameChanged, this, &Tkamera::frameArrived);
    connect(&pipeline_, &MediaPipeline::failed, this, &Tkamera::captureFailed);
    connect(&pipeline_, &MediaPipeline::ended, this, &Tkamera::finishRecording);
    timeLimit_.setSingleShot(true);
    connect(&timeLimit_, &QTimer::timeout, this, &Tkamera::goLive);
    new QShortcut(Qt::Key_F5, this, this, &Tkamera::takeStill);
    new QShortcut(Qt::Key_F9, this, this, &Tkamera::toggleRecording);
    updateControls();
    QTimer::singleShot(0, this, &Tkamera::listSources);
}

QLayout* Tkamera::createButtons()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const char* name, const char* icon, const QString& caption,
                         void (Tkamera::*command)()) {
        auto* button = new QPushButton(themeIcon(icon), caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        if (command)
            connect(button, &QPushButton::clicked, this, command);
        row->addWidget(button);
        return button;
    };
    source_->setObjectName("source");
    row->addWidget(new QLabel("Videokälla:"));
    row->addWidget(source_, 1);
    reread_ = add("rereadSources", "view-refresh", {}, &Tkamera::listSources);
    reread_->setToolTip("Sök efter videokällor");
    live_ = add("goLive", "camera-web", "Live bild", &Tkamera::goLive);
    still_ = add("takeStill", "camera-photo", "Ta bild... (F5)", &Tkamera::takeStill);
    record_ = add("toggleRecording", "media-record", startRecording, &Tkamera::toggleRecording);
    menuButton_ = add("settingsMenu", "configure", "Inställningar...", nullptr);
    menuButton_->setMenu(createSettingsMenu());
    add("back", "window-close", "&Återgå", &Tkamera::accept);
    return row;
}

QMenu* Tkamera::createSettingsMenu()
{
    auto* menu = new QMenu(this);
    const auto addForLivePicture = [&](const QString& caption, const QString& failure,
                                       const std::function<void()>& command) {
        menu->addAction(caption, this,
                        [=, this] { pipeline_.isOpen() ? command() : ShowInformation(failure); });
    };
    const auto drawing = [this](bool smooth) {
        return [this, smooth] {
            pipeline_.setFrameInterval(33ms);
            view_->setSmooth(smooth);
        };
    };
    addForLivePicture("Färg", "Det uppstod ett fel vid öppning av videodisplay",
                      [this] { colors_->popUp(); });
    menu->addAction("Setup", this, &Tkamera::chooseSource);
    menu->addAction("Format", this, &Tkamera::chooseFormat);
    addForLivePicture("Overlay", "Det uppstod ett fel vid öppning av overlay", drawing(false));
    addForLivePicture("Preview", "Det uppstod ett fel vid öppning av preview", drawing(true));
    menu->addAction("Inställningar", settings_, &QWidget::show);
    menu->addAction("Videokompression", this, &Tkamera::chooseCodec);
    return menu;
}

void Tkamera::listSources()
{
    if (std::exchange(listing_, true))
        return;
    reread_->setEnabled(false);
    askAside(
        this, [] { return findMediaDevices(MediaKind::Video); },
        [this](const QList<MediaDevice>& found) {
            listing_ = false;
            devices_ = (found + configuredDevices(MediaKind::Video)).mid(0, mostSources);
            source_->clear();
            for (const MediaDevice& device : devices_)
                source_->addItem(device.name + ", " + device.driver());
            source_->setCurrentIndex(source_->findText(ReadSetting("Avicap", "DefaultSourceStr")));
            if (source_->currentIndex() >= 0)
                sourceChosen();
            else
                pipeline_.close();
            updateControls();
            if (devices_.isEmpty())
                ShowInformation("Ingen videokälla hittades.");
        });
    // The sound server is asked now rather than when a recording starts, as it may keep us waiting.
    askAside(
        this, [] { return findMediaDevices(MediaKind::Audio); },
        [this](const QList<MediaDevice>& found) {
            microphones_ = found + configuredDevices(MediaKind::Audio);
            updateControls();
        });
}

void Tkamera::sourceChosen()
{
    WriteSetting("Avicap", "DefaultSourceStr", source_->currentText());
    format_.reset();
    settings_->loadFormat(source_->currentText());
    goLive();
}

void Tkamera::goLive()
{
    finishRecording();
    startCapture({});
}

void Tkamera::startCapture(const QString& file)
{
    if (source_->currentIndex() < 0)
        return;
    const auto manual = settings_->manualResolution();
    Capture capture{
        .video = MediaInput{devices_[source_->currentIndex()], manual ? videoFormatOfSize(*manual) : format_},
        .file = file,
        .codec = codec_,
        .framesPerSecond = recordedFramesPerSecond,
        .speechQuality = true};
    if (!file.isEmpty() && settings_->recordsSound() && microphones_ && !microphones_->isEmpty())
        capture.audio = MediaInput{microphones_->first()};
    try {
        pipeline_.capture(capture);
        recordingFile_ = file;
        awaitingFirstFrame_ = true;
        statusList_->addItem(file.isEmpty() ? "ID: 0, Status: Live" : "ID: 300, Status: " + file);
    } catch (const Error& error) {
        statusList_->addItem("ID: 400, Status: " + error.message());
        ShowMessageText(TranslateText("Det uppstod ett fel vid öppning av ") + source_->currentText());
    }
    updateControls();
}

void Tkamera::frameArrived()
{
    if (!std::exchange(awaitingFirstFrame_, false))
        return;
    settings_->storeFormat(source_->currentText(), pipeline_.frame().size());
    if (!recordingFile_.isEmpty() && settings_->longestRecordingSeconds() > 0)
        timeLimit_.start(std::chrono::seconds(settings_->longestRecordingSeconds()));
}

void Tkamera::captureFailed(const QString& reason)
{
    statusList_->addItem("ID: 400, Status: " + reason);
    finishRecording();
    updateControls();
    settings_->useManualResolution();
    showFailure("Det gick inte att öppna videokällan!", Error(reason));
}

void Tkamera::takeStill()
{
    if (source_->currentIndex() < 0)
        return;
    const QImage frame = pipeline_.frame();
    if (frame.isNull()) {
        ShowInformation("Det uppstod ett fel då bilden skulle tas!");
        return;
    }
    QApplication::clipboard()->setImage(frame);
    if (QApplication::clipboard()->image().size() == frame.size())
        Q_EMIT stillCopied();
    else
        ShowInformation("Det uppstod ett fel då bilden skulle kopieras till klippbordet!");
}

void Tkamera::toggleRecording()
{
    if (recordingFile_.isEmpty() && record_->isEnabled())
        startCapture(temporaryFolder() + "/ULV_" + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                     ".avi");
    else
        goLive();
}

void Tkamera::finishRecording()
{
    const QString file = std::exchange(recordingFile_, {});
    if (file.isEmpty())
        return;
    timeLimit_.stop();
    pipeline_.close();
    statusList_->addItem("ID: 301, Status: " + file);
    updateControls();
    if (QFileInfo(file).size() > 0)
        Q_EMIT clipRecorded(file);
}

void Tkamera::chooseSource()
{
    QStringList entries;
    for (int i = 0; i < source_->count(); ++i)
        entries << source_->itemText(i);
    if (entries.isEmpty()) {
        ShowInformation("Det uppstod ett fel vid öppning av videokälla");
    } else if (const auto chosen = chooseFromList("Setup", entries, source_->currentIndex())) {
        source_->setCurrentIndex(*chosen);
        sourceChosen();
    }
}

void Tkamera::chooseFormat()
{
    // Most devices list their formats only while nobody reads from them.
    pipeline_.close();
    choosingFormat_ = true;
    updateControls();
    const std::optional<MediaDevice> device =
        source_->currentIndex() < 0 ? std::nullopt : std::optional(devices_[source_->currentIndex()]);
    // A device's driver may keep us waiting; the window is not held meanwhile.
    askAside(
        this, [device] { return device ? formatsOf(*device) : QList<MediaFormat>(); },
        [this](const QList<MediaFormat>& formats) {
            choosingFormat_ = false;
            QStringList descriptions;
            for (const MediaFormat& format : formats)
                descriptions << format.description;
            const int current = format_ ? static_cast<int>(descriptions.indexOf(format_->description)) : 0;
            if (formats.isEmpty()) {
                ShowInformation("Det uppstod ett fel vid öppning av videoformat");
            } else if (const auto chosen = chooseFromList("Format", descriptions, current)) {
                format_ = formats[*chosen];
                settings_->forgetFormat();
            }
            goLive();
        });
}

void Tkamera::chooseCodec()
{
    const QStringList names{"Motion JPEG", "MPEG-4", TranslateText("Okomprimerad")};
    if (const auto chosen = chooseFromList("Videokompression", names, static_cast<int>(codec_)))
        codec_ = static_cast<VideoCodec>(*chosen);
}

void Tkamera::updateControls()
{
    const bool recording = !recordingFile_.isEmpty();
    live_->setEnabled(!pipeline_.isOpen());
    still_->setEnabled(pipeline_.isOpen());
    // A recording with sound waits until the sound devices are known.
    record_->setEnabled(pipeline_.isOpen() && (recording || microphones_ || !settings_->recordsSound()));
    record_->setText(TranslateText(recording ? "Stoppa inspelning... (F9)" : startRecording));
    // The device and its format are not changed while a recording or the list of formats needs them.
    for (QWidget* control : std::initializer_list<QWidget*>{source_, reread_, menuButton_})
        control->setEnabled(!recording && !choosingFormat_);
    reread_->setEnabled(!recording && !choosingFormat_ && !listing_);
    statusList_->scrollToBottom();
}

void Tkamera::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton &&
        event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        statusList_->setVisible(statusList_->isHidden());
}

void Tkamera::reject()
{
    if (recordingFile_.isEmpty())
        QDialog::reject();
    else
        goLive();
}

void Tkamera::done(int result)
{
    finishRecording();
    pipeline_.close();
    QDialog::done(result);
}

} // namespace orvand
