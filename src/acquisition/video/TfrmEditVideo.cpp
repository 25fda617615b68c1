/*
 * Plays or records a clip beside a form with its filing, and writes both to the patient's video
 * archive. stored_ decides the mode: while set, the form edits an archived clip, and while empty,
 * it describes a new one whose file is clip_.OrgFilename. The constructor reads the stored clip,
 * then the choices, then fills the form, and opens the file once the event loop runs. Recording
 * turns the window to a new clip after saving pending edits to the old one. Accepting and
 * rejecting both end in done(), which stops the player and offers to delete leftover recordings.
 */
#include "acquisition/video/TfrmEditVideo.h"

#include "acquisition/video/VideoPlayer.h"
#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "records/store/PictureStore.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvand {

namespace {

/// Administrative shares are not shown to the user.
QString hiddenpath(const Directory& directory)
{
    // Directory 3 with a path such as //server/video$ is listed as "Hidden path 3".
    return directory.path.contains('$') ? "Hidden path " + QString::number(directory.number) : directory.path;
}

// Reports a failed read and returns, so that one unreadable table does not keep the window from
// opening with the rest. Exceptions other than Error pass through.
void readTable(const QString& table, const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& error) {
        showOpenFailure(table, error);
    }
}

QFormLayout* stackedForm(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    return form;
}

} // namespace

TfrmEditVideo::TfrmEditVideo(ModuleContext& context, VideoToEdit clip, QWidget* parent)
    : QDialog(parent), context_(context), clip_(std::move(clip)),
      player_(new VideoPlayer(!context.isReadOnly())), date_(new QDateEdit), directory_(new QComboBox),
      categories_(new QListWidget), note_(new QLineEdit), device_(new QLineEdit),
      save_(new QPushButton(themeIcon("document-save"), "Spara"))
{
    setObjectName("frmEditVideo");
    setWindowTitle("Redigera Video");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(player_, 1);
    layout->addWidget(createProperties());
    resize(1000, 600);
    InitializeForm(this);

    connect(player_, &VideoPlayer::recordRequested, this, &TfrmEditVideo::record);
    connect(player_, &VideoPlayer::recordingStarted, this, [this](const QString& file) {
        // From here on the new file is the clip to save, while recordings_ keeps earlier takes as
        // well for done() to clear up.
        clip_.OrgFilename = file;
        recordings_ << file;
        updateSaveButton();
    });
    connect(player_, &VideoPlayer::recordingStopped, this, &TfrmEditVideo::updateSaveButton);
    connect(save_, &QPushButton::clicked, this, &TfrmEditVideo::save);
    // The stored clip first: its categories are offered even where the register has deleted them.
    readTable("PATVIDEOS", [this] {
        stored_ = PictureCatalog(context_.ownConnection).video({clip_.LocPatientnr, clip_.LocLopnr});
    });
    // The lists must be filled before loadClip(), which ticks and selects among the existing
    // entries.
    loadChoices();
    readTable("PATVIDEOS", [this] { loadClip(); });
    updateSaveButton();
    // Once the window is up, so that a message about the clip does not come before it.
    QTimer::singleShot(0, this, [this] {
        if (!player_->isRecording())
            player_->open(stored_ ? stored_->path : clip_.OrgFilename);
    });
}

QWidget* TfrmEditVideo::createProperties()
{
    save_->setObjectName("btnSave");
    directory_->setObjectName("directory");
    directory_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    categories_->setObjectName("categories");
    note_->setObjectName("note");
    note_->setMaxLength(100);
    device_->setMaxLength(40);
    auto* back = new QPushButton("&Återgå");
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(back);
    auto* other = new QGroupBox("Övrig info");
    stackedForm(other)->addRow("Videoupptagningsenhet:", device_);

    auto* panel = new QWidget;
    QFormLayout* form = stackedForm(panel);
    form->setContentsMargins({});
    form->addRow("Datum:", date_);
    form->addRow("Spara videon i:", directory_);
    form->addRow(" Videons kategori(er):", categories_);
    form->addRow(" Anteckning:", note_);
    form->addRow(other);
    form->addRow(buttons);
    return panel;
}

void TfrmEditVideo::loadChoices()
{
    const PictureCatalog catalog(context_.ownConnection);
    readTable("VIDEOKATEGORIER", [&] {
        for (const Category& category : catalog.videoCategories(stored_ ? stored_->categories : QList<int>()))
            (new QListWidgetItem(category.name, categories_))->setData(Qt::UserRole, category.number);
    });
    readTable("VIDEOKATALOGER", [&] {
        for (const Directory& directory : catalog.videoDirectories())
            directory_->addItem(hiddenpath(directory), directory.number);
    });
}

void TfrmEditVideo::loadClip()
{
    if (stored_)
        showFiling({stored_->categories, stored_->tab, stored_->directory, stored_->date, stored_->note},
                   stored_->device);
    else
        showNewClip(clip_.OrgDatum);
}

void TfrmEditVideo::showNewClip(const QDate& date)
{
    const auto standard = PictureCatalog(context_.ownConnection).standardVideoDirectory();
    // Without a standard directory 0 is looked up, and unless an entry carries that number none is
    // selected and save() asks for one.
    showFiling({.directory = standard ? standard->number : 0, .date = date.startOfDay()}, {});
}

void TfrmEditVideo::showFiling(const Filing& filing, const QString& device)
{
    date_->setDate(filing.date.date());
    directory_->setCurrentIndex(directory_->findData(filing.directory.value_or(0)));
    // A stored clip's file never moves.
    directory_->setEnabled(!stored_);
    for (int row = 0; row < categories_->count(); ++row) {
        QListWidgetItem* item = categories_->item(row);
        item->setCheckState(filing.categories.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                         : Qt::Unchecked);
    }
    note_->setText(filing.note);
    device_->setText(device);
}

Filing TfrmEditVideo::filing() const
{
    // The form shows no time of day. A clip stored at 14:30 keeps that time while the day is
    // unchanged, so isEdited() sees no difference; moved to another day it starts at 00:00.
    const bool sameDay = stored_ && stored_->date.date() == date_->date();
    Filing filing{.tab = stored_ ? stored_->tab : clip_.tab,
                  .directory = directory_->currentData().toInt(),
                  .date = sameDay ? stored_->date : date_->date().startOfDay(),
                  .note = note_->text()};
    for (int row = 0; row < categories_->count(); ++row) {
        if (const QListWidgetItem* item = categories_->item(row); item->checkState() == Qt::Checked)
            filing.categories << item->data(Qt::UserRole).toInt();
    }
    return filing;
}

// Needs stored_, which both callers check first. The categories are compared regardless of order,
// and the directory is left out because its box is disabled for a stored clip.
bool TfrmEditVideo::isEdited() const
{
    const Filing now = filing();
    return now.date != stored_->date || now.note != stored_->note || device_->text() != stored_->device ||
           !std::ranges::is_permutation(now.categories, stored_->categories);
}

void TfrmEditVideo::updateSaveButton()
{
    // QFileInfo gives size 0 for a missing file or an empty name, so this one test covers having
    // nothing to save.
    const QFileInfo file(stored_ ? stored_->path : clip_.OrgFilename);
    save_->setEnabled(!context_.isReadOnly() && !player_->isRecording() && !player_->isStarting() &&
                      file.size() > 0);
}

void TfrmEditVideo::record()
{
    // A stored clip's edits are saved first, and if that fails no recording starts, so that they
    // are not lost. An unsaved clip goes straight on and keeps what has been typed in the form.
    const bool ready = !stored_ || guarded("Det gick inte att spara/skapa en ny post!", [this] {
        if (isEdited()) {
            PictureStore(context_).changeVideo(stored_->id, filing(), device_->text(), stored_);
            changedArchive_ = true;
        }
        // Must precede showNewClip(), since showFiling() enables the directory box by whether
        // stored_ is set.
        stored_.reset();
        showNewClip(QDate::currentDate());
    });
    if (ready) {
        guarded("Det gick inte att öppna videokällan!",
                [this] { player_->record(context_.paths.UlvAppDataPath); });
    }
    updateSaveButton();
}

void TfrmEditVideo::save()
{
    player_->pause();
    if (directory_->currentIndex() < 0 && !stored_) {
        ShowInformation("En katalog måste väljas!");
        directory_->setFocus();
        return;
    }
    if (stored_ && !isEdited()) {
        accept();
        return;
    }
    try {
        PictureStore store(context_);
        if (stored_) {
            store.changeVideo(stored_->id, filing(), device_->text(), stored_);
        } else {
            const bool recorded = recordings_.contains(clip_.OrgFilename);
            // Kept at once: if the thumbnail step throws, the window stays open and a second save
            // works on this entry instead of adding the clip twice.
            stored_ =
                store.addVideo({clip_.LocPatientnr, clip_.OrgFilename, filing(), device_->text(), recorded});
            storedGivenClip_ = !recorded;
        }
        changedArchive_ = true;
        // A missing thumbnail is reported but does not undo the filing, and the window still
        // closes.
        if (player_->frame().isNull() || !store.setVideoThumbnail(stored_->id, player_->frame()))
            ShowInformation("Det gick inte att skapa en thumbnail!");
        accept();
    } catch (const std::exception& error) {
        ShowError(storeFailureText("Det gick inte att spara uppgifterna!", error));
    }
}

void TfrmEditVideo::done(int result)
{
    player_->shutDown();
    // Recordings no longer at their path are dropped, so the question comes up just when a file
    // remains. It covers takes that were replaced by a later one, and an answer other than yes
    // leaves the files.
    recordings_.removeIf([](const QString& file) { return !QFile::exists(file); });
    if (!recordings_.isEmpty() && AskYesNo("Radera den temporära inspelade videon?") == Answer::Yes) {
        for (const QString& file : recordings_)
            QFile::remove(file);
    }
    QDialog::done(result);
}

} // namespace orvand
