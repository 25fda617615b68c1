/*
 * Lets the user pick devices, formats, a sound line and a folder, and keeps the choice in the
 * settings. Answers arrive in a chain: the constructor asks for devices, the saved device is
 * selected when they come, and that selection asks for its formats and, for sound, its lines.
 * asking_ counts the open questions across the chain, so isSettled() and the two signals tell when
 * inputs() is complete. List rows double as indexes into devices, formats and lines_, so the lists
 * must be filled in the order of their data. accept() saves the choice, while reject() loads the
 * saved one again.
 */
#include "acquisition/video/TfrmVideoRecSettings.h"

#include "acquisition/video/CaptureDevices.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "platform/video/AskAside.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace orvand {

namespace {

const QString section = "VideoSettings";

void selectSaved(QListWidget& list, const char* key)
{
    // Without a match value(0) gives a null item, and the list is left with no current row. The
    // text must equal the saved name exactly.
    list.setCurrentItem(list.findItems(ReadSetting(section, key), Qt::MatchExactly).value(0));
}

/// Not the current row: a list takes one as soon as it gets the focus.
std::optional<int> selectedRow(const QListWidget& list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? std::nullopt : std::optional(list.row(selected.first()));
}

} // namespace

QWidget* TfrmVideoRecSettings::Source::createPage(const QString& caption)
{
    deviceList = new QListWidget;
    deviceList->setObjectName(deviceKey);
    formatList = new QListWidget;
    formatList->setObjectName(formatKey);
    keepUntranslated(deviceList);
    keepUntranslated(formatList);

    auto* page = new QWidget;
    // The constructor casts the layout back to QGridLayout and uses row 2 or column 2 for more, so
    // this must stay a grid.
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(caption), 0, 0);
    grid->addWidget(new QLabel("Välj format:"), 0, 1);
    grid->addWidget(deviceList, 1, 0);
    grid->addWidget(formatList, 1, 1);
    return page;
}

void TfrmVideoRecSettings::Source::load()
{
    // A changed device empties the format list through listFormats(), and the saved format is then
    // selected when the answer comes. The second call serves the case where the device stays the
    // same.
    selectSaved(*deviceList, deviceKey);
    selectSaved(*formatList, formatKey);
}

void TfrmVideoRecSettings::Source::save() const
{
    // Whatever is not chosen keeps its saved value, so picking sound alone leaves the remembered
    // camera in place.
    const auto chosen = input();
    if (chosen)
        WriteSetting(section, deviceKey, chosen->device.name);
    if (chosen && chosen->format)
        WriteSetting(section, formatKey, chosen->format->description);
}

std::optional<MediaInput> TfrmVideoRecSettings::Source::input() const
{
    const auto device = selectedRow(*deviceList);
    if (!device)
        return std::nullopt;
    const auto format = selectedRow(*formatList);
    return MediaInput{devices[*device], format ? std::optional(formats[*format]) : std::nullopt};
}

TfrmVideoRecSettings::TfrmVideoRecSettings(QWidget* parent)
    : QDialog(parent), video_{MediaKind::Video, "VideoCapFilter", "VideoFormat"}, audio_{MediaKind::Audio,
                                                                                         "AudioCapFilter",
                                                                                         "AudioFormat"},
      InputLines_(new QListWidget), folder_(new QLineEdit)
{
    setObjectName("frmVideoRecSettings");
    setWindowTitle("Inställningar för video-inspelning");
    QWidget* videoPage = video_.createPage("Videokälla:");
    static_cast<QGridLayout*>(videoPage->layout())->addWidget(createFolderGroup(), 2, 0, 1, 2);
    auto* pages = new QTabWidget;
    pages->addTab(videoPage, "Video");
    QWidget* audioPage = audio_.createPage("Ljudkälla:");
    InputLines_->setObjectName("InputLines");
    keepUntranslated(InputLines_);
    connect(audio_.deviceList, &QListWidget::itemSelectionChanged, this, &TfrmVideoRecSettings::listLines);
    auto* audioGrid = static_cast<QGridLayout*>(audioPage->layout());
    audioGrid->addWidget(new QLabel("Ingång:"), 0, 2);
    audioGrid->addWidget(InputLines_, 1, 2);
    pages->addTab(audioPage, "Audio");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);
    for (Source* source : {&video_, &audio_})
        connect(source->deviceList, &QListWidget::itemSelectionChanged, this,
                [this, source] { listFormats(*source); });
    load();
    // The selection handlers are connected by now, so that choosing the saved device on arrival
    // starts the questions about it.
    listDevices(video_);
    listDevices(audio_);
}

void TfrmVideoRecSettings::startAsking()
{
    if (asking_++ == 0)
        Q_EMIT unsettled();
}

void TfrmVideoRecSettings::doneAsking()
{
    if (--asking_ == 0)
        Q_EMIT settled();
}

void TfrmVideoRecSettings::listDevices(Source& source)
{
    source.deviceList->setEnabled(false);
    startAsking();
    askAside(
        this, [kind = source.kind] { return findMediaDevices(kind); },
        [this, &source](const QList<MediaDevice>& found) {
            source.devices = found + configuredDevices(source.kind);
            for (const MediaDevice& device : source.devices)
                source.deviceList->addItem(device.name);
            source.deviceList->setEnabled(true);
            selectSaved(*source.deviceList, source.deviceKey);
            // Comes after the selection, which has already counted its own questions. With sound
            // alone pending the count goes from 1 to 3 and back to 2, so settled is not sent
            // between the steps.
            doneAsking();
        });
}

void TfrmVideoRecSettings::listFormats(Source& source)
{
    // If camera A is question 1 and the user moves to B, question 2, the answer to 1 no longer
    // matches and is dropped.
    const int question = ++source.formatsAsked;
    source.formats.clear();
    source.formatList->clear();
    // An earlier question may have left the list disabled, and its late answer will not enable it
    // when no device is chosen now.
    source.formatList->setEnabled(true);
    const auto device = selectedRow(*source.deviceList);
    if (!device)
        return;
    source.formatList->setEnabled(false);
    startAsking();
    // The device is copied into the question, which thus reads nothing of the window while it runs
    // aside.
    askAside(
        this, [chosen = source.devices[*device]] { return formatsOf(chosen); },
        [this, &source, question](const QList<MediaFormat>& found) {
            if (question == source.formatsAsked) {
                source.formats = found;
                for (const MediaFormat& format : found)
                    source.formatList->addItem(format.description);
                source.formatList->setEnabled(true);
                selectSaved(*source.formatList, source.formatKey);
            }
            // Dropped answers are counted too, or asking_ would never return to 0.
            doneAsking();
        });
}

QWidget* TfrmVideoRecSettings::createFolderGroup()
{
    folder_->setObjectName("edVideoKatalog");
    folder_->setReadOnly(true);
    auto* choose = new QPushButton("Välj...");
    // Keeps Enter in the dialog from pressing this button.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString start = recordFolder().isEmpty() ? QDir::tempPath() : recordFolder();
        // Kept with a closing slash: /data/video becomes /data/video/. Without a choice the old
        // folder stays.
        if (const auto chosen = BrowseForFolder(TranslateText("Välj Video-katalog"), start))
            folder_->setText(chosen->endsWith('/') ? *chosen : *chosen + '/');
    });
    auto* group = new QGroupBox("Standardkatalog för Video");
    auto* row = new QHBoxLayout(group);
    row->addWidget(folder_);
    row->addWidget(choose);
    return group;
}

void TfrmVideoRecSettings::load()
{
    savedLine_ = ReadSetting(section, "AudioInput");
    audio_.load();
    video_.load();
    // Serves lines already listed; if the device changed, the list is empty here and listLines()
    // selects the line on arrival.
    selectLine();
    folder_->setText(ReadSettingDef(section, "RecordPath", {}));
}

void TfrmVideoRecSettings::listLines()
{
    const int question = ++linesAsked_;
    lines_.clear();
    InputLines_->clear();
    InputLines_->setEnabled(true);
    const auto device = selectedRow(*audio_.deviceList);
    if (!device)
        return;
    InputLines_->setEnabled(false);
    startAsking();
    askAside(
        this, [chosen = audio_.devices[*device]] { return inputLinesOf(chosen); },
        [this, question](const QList<SoundLine>& found) {
            if (question == linesAsked_) {
                lines_ = found;
                for (const SoundLine& line : lines_)
                    InputLines_->addItem(line.description);
                InputLines_->setEnabled(true);
                selectLine();
            }
            doneAsking();
        });
}

void TfrmVideoRecSettings::selectLine()
{
    if (const auto line = lineToSelect(lines_, savedLine_))
        InputLines_->setCurrentRow(int(*line));
}

Capture TfrmVideoRecSettings::inputs() const
{
    Capture chosen{.video = video_.input(), .audio = audio_.input()};
    if (const auto line = selectedRow(*InputLines_); chosen.audio && line)
        chosen.audio->line = lines_[*line].description;
    return chosen;
}

QString TfrmVideoRecSettings::recordFolder() const
{
    return QFileInfo(folder_->text()).isDir() ? folder_->text() : QString();
}

void TfrmVideoRecSettings::accept()
{
    WriteSetting(section, "RecordPath", folder_->text());
    // One source is enough, so that sound or picture can be recorded alone.
    if (!video_.input() && !audio_.input()) {
        ShowInformation("En videokälla eller ljudkälla måste väljas!");
        video_.deviceList->setFocus();
        return;
    }
    video_.save();
    audio_.save();
    if (const auto line = selectedRow(*InputLines_))
        WriteSetting(section, "AudioInput", lines_[*line].description);
    QDialog::accept();
}

void TfrmVideoRecSettings::reject()
{
    // Puts back the saved choice, so that inputs() does not go on reporting what was cancelled.
    load();
    QDialog::reject();
}

} // namespace orvand
