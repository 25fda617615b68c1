/*
 * Scans pictures from the selected source and hands each saved file to the caller's imageReady.
 * acquire stores the request, which marks a scan as running, and picks an engine by a setting:
 * acquireDirectly loops until it is done, while acquireWithKit returns and goes on through
 * callbacks, with kitFinished and the nextPicture_ timer starting the following round. Both ask
 * again before another picture. The menu commands first make sure of a patient, a source and a
 * folder.
 */
#include "acquisition/twain/TwainCapture.h"

#include "acquisition/devices/ScanOptionsDialog.h"
#include "acquisition/intake/Intake.h"
#include "acquisition/twain/TfrmTwainInfo.h"
#include "archive/Archive.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "imaging/pixels/PixelTypes.h"
#include "platform/files/Files.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>

namespace orvand {

namespace {

constexpr auto kSourceFailed = "Det gick inte att initiera den valda TWAIN-källan!";
/// Between two pictures, so that the user has time to stop.
constexpr int kPauseMs = 1000;

struct Choice {
    const char* name;
    const char* caption;
};

// Offers a setting's two values as a pair of checkable actions. They keep a reference to the
// setting, so it must outlive the menu.
void addSwitch(QMenu& menu, const Setting& setting, Choice off, Choice on)
{
    auto* group = new QActionGroup(&menu);
    for (const int value : {0, 1}) {
        const Choice& choice = value ? on : off;
        QAction* action =
            menu.addAction(choice.caption, &menu, [=, &setting] { setting.write(QString::number(value)); });
        action->setObjectName(choice.name);
        action->setCheckable(true);
        group->addAction(action);
        // Settings follow the user, who may change while the program runs.
        const auto tick = [=, &setting] { action->setChecked(setting.isOn() == bool(value)); };
        // setChecked does not trigger the action, so refreshing the ticks does not write the
        // setting back.
        QObject::connect(&menu, &QMenu::aboutToShow, action, tick);
        tick();
    }
}

} // namespace

QString twainFolder()
{
    const QString folder = settings::twainFolder.text();
    // A relative path counts as none. cleanPath drops a trailing slash, so /scans/ and /scans both
    // give /scans/.
    return QDir::isAbsolutePath(folder) && QDir(folder).exists() ? QDir::cleanPath(folder) + '/' : QString();
}

bool chooseTwainFolder()
{
    const auto folder = BrowseForFolder(TranslateText("Välj TWAIN-katalog"));
    if (folder)
        settings::twainFolder.write(QDir::cleanPath(*folder) + '/');
    return folder.has_value();
}

TwainCapture::TwainCapture(Intake& intake, QWidget& window)
    : intake_(intake), window_(window), sourcePanel_(new QWidget(&window)), SourceList_(new QComboBox),
      addMenu_(new QMenu(TranslateText("Från TWAIN direkt till patient"), &window)),
      settingsMenu_(new QMenu("Twain", &window)), info_(new TfrmTwainInfo(&window, [this] { cancel(); }))
{
    buildSourcePanel();
    buildAddMenu();
    buildSettingsMenu();
    connectKit();
    // Last, because filling the list relies on the handler that buildSourcePanel connects.
    refreshSources(false);
}

void TwainCapture::buildSourcePanel()
{
    SourceList_->setObjectName("SourceList");
    SourceList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SourceList_->setPlaceholderText(TranslateText("(ingen vald)"));
    keepUntranslated(SourceList_);
    connect(SourceList_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        SourceList_->setToolTip(name);
        // Clearing the list reports an empty name, which must not overwrite the saved source:
        // refreshSources needs that name to find the selection again.
        if (!name.isEmpty() && name != settings::scannerSource.text())
            settings::scannerSource.write(name);
    });
    auto* layout = new QVBoxLayout(sourcePanel_);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(TranslateText("TWAIN-källa:")));
    layout->addWidget(SourceList_);
}

void TwainCapture::buildAddMenu()
{
    addMenu_->setIcon(themeIcon("scanner"));
    addMenu_->menuAction()->setObjectName("FrnTWAINdirekttillpatient1");
    for (const bool several : {false, true}) {
        QAction* action = addMenu_->addAction(TranslateText(several ? "Flera bilder..." : "En bild..."),
                                              several ? Qt::Key_F6 : Qt::Key_F5, this,
                                              [this, several] { scanForPatient(several); });
        action->setObjectName(several ? "Flerabilder1" : "Enbild1");
        action->setAutoRepeat(false);
    }
}

void TwainCapture::buildSettingsMenu()
{
    addSwitch(*settingsMenu_, settings::newScannerModule, {"Version11", "Version 1"},
              {"Version21", "Version 2"});
    settingsMenu_->addSeparator();
    addSwitch(*settingsMenu_->addMenu("Överföringstyp"), settings::scanThroughMemory, {"illfil1", "Till fil"},
              {"illminne1", "Till minne"});
    const auto edit = [this] {
        if (!isScanning() && requireSource())
            editScannerSettings(SourceList_->currentText());
    };
    settingsMenu_->addAction("Inställningar...", this, edit)->setObjectName("Instllningar1");
    InitializeForm(settingsMenu_);
}

void TwainCapture::connectKit()
{
    TwainImg_.LogFilename = GetTempDirectory() + "ULV_TwainLog.txt";
    connect(&TwainImg_, &ScanKit::OnDisableMenus, this, [this] {
        info_->setStatus(source_);
        info_->setScanning(true);
        info_->showAtParent();
    });
    // request_ is read without a test here and in the timer below, so both rely on it staying set
    // until kitFinished ends the run.
    connect(&TwainImg_, &ScanKit::OnEnableMenus, this, [this] {
        // Between several pictures it stays, for its button is the way to stop.
        if (!request_->again())
            info_->hide();
    });
    connect(&TwainImg_, &ScanKit::OnCloseSource, this,
            [this] { info_->setStatus("Data Source was closed on request."); });
    connect(&TwainImg_, &ScanKit::OnDeviceEvent, info_, &TfrmTwainInfo::setStatus);
    connect(&TwainImg_, &ScanKit::OnFailure, this, [this](const QString& text) {
        // Remembered until kitFinished, which then leaves the window open with this text.
        failed_ = true;
        info_->setStatus(text);
        info_->showAtParent();
    });
    nextPicture_.setSingleShot(true);
    // again is asked anew when the timer fires, for the patient may have changed during the pause.
    connect(&nextPicture_, &QTimer::timeout, this,
            [this] { request_->again() ? acquireWithKit() : kitFinished(true); });
}

void TwainCapture::refreshSources(bool searchAnew)
{
    TwainImg_.GetSourceList(searchAnew, [this](const QStringList& names, const QString& failure) {
        // With a placeholder, filling the list selects nothing and so leaves the setting alone.
        sourceFailure_ = failure;
        SourceList_->clear();
        SourceList_->addItems(names);
        // indexOf gives -1 for a saved source that was not found, which leaves the list without a
        // selection and makes requireSource refuse.
        SourceList_->setCurrentIndex(int(names.indexOf(settings::scannerSource.text())));
        // Set last, since a change of the current text puts the source name in the same tooltip.
        if (!failure.isEmpty())
            SourceList_->setToolTip(failure);
    });
}

bool TwainCapture::requireSource()
{
    if (SourceList_->currentIndex() >= 0)
        return true;
    // One that has been switched on since the last search is then there for the next try.
    if (SourceList_->count() == 0)
        refreshSources(true);
    // An empty list for want of the scanner program is no sign that there are no scanners.
    if (!sourceFailure_.isEmpty())
        ShowError(sourceFailure_);
    else
        ShowInformation("Du måste först välja en TWAIN-källa!");
    return false;
}

QString TwainCapture::requireFolder()
{
    if (twainFolder().isEmpty()) {
        if (AskYesNo("Standardkatalogen för TWAIN-bilder är inte definierad!\r\rVill du ange katalog nu?") !=
                Answer::Yes ||
            !chooseTwainFolder())
            return {};
        // chooseTwainFolder stores the folder unchecked, so twainFolder has to judge it once more.
        if (twainFolder().isEmpty())
            ShowInformation("Felaktig standardkatalog vald!");
    }
    return twainFolder();
}

void TwainCapture::scanForPatient(bool several)
{
    // The keys reach the commands even when their menu is switched off for a reader.
    if (!addMenu_->menuAction()->isEnabled())
        return;
    const int patient = intake_.patientForCapture();
    if (patient == 0 || !requireSource())
        return;
    const QString folder = requireFolder();
    if (folder.isEmpty())
        return;
    // The patient is copied now, so a late page still goes to the one it was started for. If
    // patient 12 is open at the start and 15 is opened during the second page, that page goes to
    // 12 and again then ends the run.
    const auto take = [=, this](const QString& path) {
        const IntakeFile file{.patient = patient, .path = path, .eraseSource = true};
        if (several)
            intake_.createThumbNail2(file);
        else
            addAndOpen(file);
    };
    // Pages scanned after a change of patient may be meant for either of them.
    acquire({folder, take, [=, this] { return several && intake_.archive().patientNr() == patient; }});
}

void TwainCapture::addAndOpen(const IntakeFile& file, const std::function<void()>& added)
{
    const auto id = intake_.addUnlessShown(file);
    if (!id)
        return;
    if (added)
        added();
    intake_.archive().grid().select(*id);
    intake_.archive().openThumbnail(*id);
}

void TwainCapture::acquire(const Request& request)
{
    if (isScanning())
        return ShowInformation("En skanning pågår redan!");
    // From here isScanning is true. The source name is copied too, so a new choice in the list
    // does not affect a run of several pictures.
    request_ = request;
    source_ = SourceList_->currentText();
    info_->hide();
    // The kit path returns while the scan goes on, so kitFinished clears the request; the direct
    // path is done when guarded returns and clears it below.
    if (settings::newScannerModule.isOn())
        return acquireWithKit();
    guarded("Följande fel uppstod när bilden skulle sparas!", [this] { acquireDirectly(); });
    request_.reset();
}

void TwainCapture::acquireDirectly()
{
    TAcquireImage& client = AcquireImage1_;
    int failure = twain::Success;
    // The connection ends with this object, so the lambda cannot write to failure after the
    // function has returned.
    const QObject watch;
    connect(&client, &TAcquireImage::OnTwainError, &watch, [&](int, int error) { failure = error; });

    // The previous run leaves one load behind, which these calls take back to zero; on a first run
    // they change nothing. The new load stays while each Acquire raises the count from 1 to 2 and
    // back.
    client.CloseTwainSession();
    client.UnloadTwainModule();
    client.LoadTwainModule();
    client.OpenSourceManager();
    // The selection outlives the session that each Acquire closes, so it is made once. If it
    // fails, OpenSource finds an empty source and the loop ends.
    client.SelectSource(source_);
    client.ShowUI = settings::scannerShowsDialog.isOn();
    // Counted so that an emptied feeder is not reported as an error: three pages and then NoMedia
    // end quietly, while NoMedia before the first page gives a message.
    int pictures = 0;
    while (client.Acquire(false)) {
        // This engine has always stored its pages in 24 bits, whatever the scanner gave.
        const QString path = saveScan(to24Bit(client.ScannedBmp()), request_->folder, false, counter_);
        if (path.isEmpty())
            return ShowInformation(request_->emptyPictureText);
        request_->imageReady(path);
        // again is asked before the pause, to end a single scan at once, and after it, because the
        // patient may have changed meanwhile.
        ++pictures;
        // With the options shown before each picture, that window is the pause.
        if (!request_->again() || (!client.ShowUI && !client.pause(kPauseMs)) || !request_->again())
            return;
    }
    // A scanner that stopped answering is not one that failed to start.
    if (client.lastFault() == DeviceFault::Stopped)
        ShowError(client.lastErrorText());
    else if (failure != twain::Cancel && !(failure == twain::NoMedia && pictures > 0))
        ShowMessageText((TranslateText(kSourceFailed) + "\r\r" + client.lastErrorText()).trimmed());
}

void TwainCapture::acquireWithKit()
{
    const bool throughMemory = settings::scanThroughMemory.isOn();
    // The transfer type is copied for this round, so a change during the scan takes effect with
    // the next one. counter_ is shared with the direct engine.
    const auto newPage = [this, throughMemory, folder = request_->folder] {
        return std::make_unique<ScanWriter>(folder, throughMemory, counter_);
    };
    const auto TwainImgImageReady = [this, throughMemory](const QString& path) {
        if (path.isEmpty())
            return ShowInformation(request_->emptyPictureText);
        info_->setStatus(throughMemory ? "Image was received in a memory Handle"
                                       : "Image was received in file: " + path);
        request_->imageReady(path);
    };
    TwainImg_.Acquire({source_, settings::scannerShowsDialog.isOn(), newPage, TwainImgImageReady,
                       [this](bool exhausted) { kitFinished(exhausted); }});
}

void TwainCapture::kitFinished(bool exhausted)
{
    // The request stays set during the wait, so another scan is refused. With the options shown
    // the dialog is the pause, hence 0 ms instead of 1000.
    if (!exhausted && request_->again())
        return nextPicture_.start(settings::scannerShowsDialog.isOn() ? 0 : kPauseMs);
    request_.reset();
    info_->setScanning(false);
    // exchange also clears the flag, so one failure does not keep the window open after a later
    // run.
    if (!std::exchange(failed_, false))
        info_->hide();
}

void TwainCapture::cancel()
{
    TwainImg_.cancel();
    // During the pause no scan is running whose end could call kitFinished, so it is called here;
    // otherwise the kit's callback ends the run.
    if (nextPicture_.isActive()) {
        nextPicture_.stop();
        kitFinished(true);
    }
}

void TwainCapture::attachInfoTo(QWidget* modalWindow)
{
    // setParent hides the window, so it is shown again below while the kit is scanning. Without
    // the flags it would become a plain child inside its parent.
    info_->setParent(modalWindow ? modalWindow : &window_, info_->windowFlags());
    if (isScanning() && settings::newScannerModule.isOn())
        info_->showAtParent();
}

} // namespace orvand
