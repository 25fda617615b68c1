#include "acquisition/wia/TfrmWIA.h"

#include "acquisition/devices/DeviceChoice.h"
#include "acquisition/devices/ScanOptionsDialog.h"
#include "acquisition/devices/SettingBox.h"
#include "acquisition/intake/Intake.h"
#include "acquisition/wia/WiaItems.h"
#include "acquisition/wia/WiaPreview.h"
#include "archive/Archive.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "platform/devices/DeviceError.h"
#include "platform/files/Files.h"
#include "platform/video/MediaDevices.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

namespace orvand {

namespace {

constexpr int kLongestSummary = 20;

QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    keepUntranslated(label);
    return label;
}

QListWidget* listWithHints(const char* name)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    QObject::connect(list, &QListWidget::currentTextChanged, list,
                     [list](const QString& text) { list->setToolTip("<nobr>" + text.toHtmlEscaped()); });
    return list;
}

} // namespace

TfrmWIA::TfrmWIA(Intake& intake, WiaDeviceManager& devices, QWidget* parent)
    : QDialog(parent), intake_(intake), devices_(devices), preview_(new WiaPreview),
      manufacturer_(valueLabel("manufacturer")), description_(valueLabel("description")),
      deviceId_(valueLabel("deviceId")), items_(listWithHints("deviceItems")),
      debuglistbox_(listWithHints("debuglistbox")), lists_(new QStackedWidget),
      saveDirectly_(settingBox("Spara bilder automatiskt", settings::cameraSavesDirectly)),
      eraseWhenSaved_(settingBox("Radera efter bilden sparats", settings::cameraErasesSaved))
{
    setObjectName("frmWIA");
    setWindowTitle("WIA Windows Image Acquisition Automation Layer");
    eraseWhenSaved_->setToolTip(
        "Kryssa i denna rutan för att radera originalbilderna efter att Kasvel32 sparat dem till patienten");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildDevicePanel());
    auto* middle = new QHBoxLayout;
    middle->addLayout(buildItemPanel(), 1);
    middle->addWidget(preview_, 2);
    layout->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveDirectly_);
    bottom->addWidget(eraseWhenSaved_, 1);
    bottom->addWidget(button("closeButton", "&Återgå", &TfrmWIA::reject));
    layout->addLayout(bottom);
    InitializeForm(this);
    resize(960, 600);
    setActiveDevice({});

    connect(&intake.archive(), &Archive::patientChanged, this, &TfrmWIA::forgetTransfers);
    connect(&devices, &WiaDeviceManager::ready, this, &TfrmWIA::reconnect);
    connect(&devices, &WiaDeviceManager::deviceEvent, this, [this](const WiaEvent& event) {
        events_.emplace_back(event, intake_.archive().patientNr());
        QMetaObject::invokeMethod(this, &TfrmWIA::handleEvents, Qt::QueuedConnection);
    });
}

QPushButton* TfrmWIA::button(const char* name, const QString& text, void (TfrmWIA::*command)())
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this,
            [this, command] { perform(std::bind_front(command, this)); });
    return button;
}

QLayout* TfrmWIA::buildDevicePanel()
{
    auto* facts = new QFormLayout;
    facts->addRow("Tillverkare:", manufacturer_);
    facts->addRow("Förklaring:", description_);
    facts->addRow("EnhetsID:", deviceId_);
    auto* panel = new QHBoxLayout;
    panel->addLayout(facts, 1);
    panel->addWidget(button("selectDevice", "Välj enhet...", &TfrmWIA::selectDevice));
    panel->addWidget(button("showProperties", "Visa egenskaper", &TfrmWIA::showProperties));
    panel->addWidget(button("acquireForPreview", "Visa välj bild-formulär...", &TfrmWIA::acquireForPreview));
    return panel;
}

QLayout* TfrmWIA::buildItemPanel()
{
    items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    items_->setContextMenuPolicy(Qt::ActionsContextMenu);
    items_->addAction("Spara till fil...", this, [this] { perform([this] { saveItemList(); }); })
        ->setObjectName("saveItemList");
    connect(items_, &QListWidget::itemDoubleClicked, this, [this] { perform([this] { showSelected(); }); });
    lists_->addWidget(items_);
    lists_->addWidget(debuglistbox_);
    QPushButton* list = button("listItems", "Hämta information om alla bilder", &TfrmWIA::listItems);
    list->installEventFilter(this);
    add_ = button("addSelected", "Lägg till valda bilder till vald patient", &TfrmWIA::addSelected);

    auto* panel = new QVBoxLayout;
    panel->addWidget(new QLabel("Bilder som finns på enheten:"));
    panel->addWidget(lists_);
    panel->addWidget(list);
    panel->addWidget(add_);
    return panel;
}

bool TfrmWIA::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        if (press.buttons() == Qt::RightButton &&
            press.modifiers() == (Qt::ControlModifier | Qt::AltModifier))
            lists_->setCurrentIndex(1 - lists_->currentIndex());
    }
    return QDialog::eventFilter(watched, event);
}

int TfrmWIA::exec()
{
    perform([this] { listItems(); });
    return QDialog::exec();
}

void TfrmWIA::perform(const std::function<void()>& work)
{
    ++performing_;
    guarded("Det uppstod ett fel med bildenheten!", [&] {
        try {
            work();
        } catch (const DeviceError& error) {
            // A device that stopped answering is told on its own, not as a fault of the device unit.
            if (error.fault() != DeviceFault::Stopped)
                throw;
            ShowError(error.message());
        }
    });
    if (--performing_ == 0 && !events_.empty())
        QMetaObject::invokeMethod(this, &TfrmWIA::handleEvents, Qt::QueuedConnection);
}

void TfrmWIA::setActiveDevice(const std::optional<WiaDevice>& device)
{
    ActiveDev_ = device;
    devices_.watch(device);
    manufacturer_->setText(device ? device->Manufacturer : TranslateText("(ingen ansluten)"));
    description_->setText(device ? device->Description : QString());
    deviceId_->setText(device ? device->DeviceID : QString());
    // Another camera has other pictures under the same names.
    transferred_.clear();
    setItems({});
    for (const char* name : {"showProperties", "acquireForPreview", "listItems"})
        findChild<QPushButton*>(name)->setEnabled(device.has_value());
}

void TfrmWIA::setItems(const QStringList& itemIds)
{
    items_->clear();
    items_->addItems(itemIds);
    add_->setEnabled(!itemIds.isEmpty());
}

void TfrmWIA::forgetTransfers()
{
    transferred_.clear();
    preview_->showFile({});
}

void TfrmWIA::selectDevice()
{
    setActiveDevice({});
    devices_.search();
    const QList<WiaDevice> devices = devices_.devices();
    QStringList names;
    for (const WiaDevice& device : devices)
        names.append(device.Description);
    if (const auto index = chooseDevice(names)) {
        setActiveDevice(devices[*index]);
        rememberDevice(ActiveDev_->DeviceID);
        listItems();
    }
}

void TfrmWIA::showProperties()
{
    if (!ActiveDev_->camera)
        return editScannerSettings(ActiveDev_->Description);
    const QStringList told = devices_.summary(*ActiveDev_).split('\n', Qt::SkipEmptyParts);
    ShowMessageText(
        (QStringList{ActiveDev_->Description, ActiveDev_->camera->port} + told.mid(0, kLongestSummary))
            .join('\r'));
}

void TfrmWIA::acquireForPreview()
{
    const QStringList items = devices_.items(*ActiveDev_);
    if (items.isEmpty())
        return ShowInformation("Hittade ingen bild att hämta!");
    const auto index = ActiveDev_->camera ? chooseFromList("Välj bild", items) : 0;
    if (const auto file = index ? devices_.transfer(*ActiveDev_, items[*index], true) : std::nullopt) {
        const QString path = saveTransferred(*file, "testbildfromcamera");
        preview_->showFile(path);
        QFile::remove(path);
    }
}

void TfrmWIA::listItems()
{
    if (ActiveDev_)
        setItems(devices_.items(*ActiveDev_));
}

void TfrmWIA::saveItemList()
{
    QByteArray text;
    for (int row = 0; row < items_->count(); ++row)
        text += items_->item(row)->text().toUtf8() + '\n';
    if (const auto path = chooseFileToSave({.filter = "Textfiles (*.txt)", .defaultSuffix = "txt"}))
        replaceOwnFile(*path, text);
}

QStringList TfrmWIA::selectedItems() const
{
    QStringList selected;
    for (int row = 0; row < items_->count(); ++row) {
        if (items_->item(row)->isSelected())
            selected.append(items_->item(row)->text());
    }
    return selected;
}

QString TfrmWIA::transfer(const QString& itemId)
{
    const int patient = intake_.archive().patientNr();
    const auto file = devices_.transfer(*ActiveDev_, itemId);
    if (!file)
        return {};
    const QString path = saveTransferred(*file, temporaryStem(itemId));
    if (patient == intake_.archive().patientNr())
        transferred_[itemId] = path;
    return path;
}

void TfrmWIA::showSelected()
{
    const int patient = intake_.archive().patientNr();
    for (const QString& item : selectedItems()) {
        const bool known = ActiveDev_->camera && QFileInfo::exists(transferred_.value(item));
        const QString path = known ? transferred_[item] : transfer(item);
        if (path.isEmpty())
            return;
        if (!isVideoItem(path))
            preview_->showFile(path);
        else if (!isVideoAvailable())
            ShowMessageText("DirectX är inte installerat på den här datorn, videon kan inte visas!");
        else if (const auto video = patient != 0 ? addVideo(patient, path) : std::nullopt)
            intake_.archive().openThumbnail(*video);
    }
}

void TfrmWIA::addSelected()
{
    const int patient = intake_.patientForCapture();
    for (const QString& item : selectedItems()) {
        if (patient == 0 || patient != intake_.archive().patientNr())
            return;
        const bool known = QFileInfo::exists(transferred_.value(item));
        const QString path = known ? transferred_[item] : transfer(item);
        if (path.isEmpty())
            return;
        // A scanner holds a new page the next time.
        if (!ActiveDev_->camera)
            transferred_.remove(item);

        if (isVideoItem(path)) {
            if (!known)
                ShowMessageText("Det går inte att visa filmen i det här läget");
            addVideo(patient, path);
        } else {
            addPicture(patient, path);
        }
    }
}

void TfrmWIA::addPicture(int patient, const QString& path)
{
    preview_->showFile(path);
    intake_.addUnlessShown({.patient = patient, .path = path, .eraseSource = eraseWhenSaved_->isChecked()});
}

std::optional<ThumbnailId> TfrmWIA::addVideo(int patient, const QString& path)
{
    const auto shown =
        intake_.archive().grid().itemsWhere([&](const Thumbnail& item) { return item.FileName == path; });
    if (!shown.empty())
        return shown.front().id;
    return intake_.createThumbNail2({.patient = patient, .path = path, .video = true});
}

} // namespace orvand
