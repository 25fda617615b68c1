#include "acquisition/intake/Intake.h"
#include "acquisition/wia/TfrmWIA.h"
#include "acquisition/wia/WiaItems.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Registry.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"

#include <QCheckBox>
#include <QListWidget>
#include <QStackedWidget>

namespace orvand {

namespace {

constexpr auto kKey = "Software\\Tessaryn\\WIA";
constexpr auto kLastDevice = "LastKnownDeviceID";

QString lastKnownDevice()
{
    return ReadRegistryString(RegistryRoot::CurrentUser, kKey, kLastDevice).trimmed();
}

} // namespace

void TfrmWIA::rememberDevice(const QString& deviceId)
{
    WriteRegistryString(RegistryRoot::CurrentUser, kKey, kLastDevice, deviceId);
}

void TfrmWIA::reconnect()
{
    AddTraceLine("Last connected device: " + lastKnownDevice());
    if (!ActiveDev_)
        ConnectDeviceById(lastKnownDevice());
    traceActiveDevice("Reconnected device: ", "New device information: ");
}

void TfrmWIA::ConnectDeviceById(const QString& deviceId)
{
    setActiveDevice(devices_.find(deviceId));
}

bool TfrmWIA::isActive(const QString& deviceId) const
{
    return ActiveDev_ && ActiveDev_->DeviceID == deviceId;
}

void TfrmWIA::handleEvents()
{
    if (performing_ > 0 || events_.empty())
        return;
    const auto next = events_.front();
    events_.pop_front();
    perform([&] { DeviceManager1Event(next.first, next.second); });
}

void TfrmWIA::DeviceManager1Event(const WiaEvent& event, int patient)
{
    if (event.kind == WiaEvent::Kind::DeviceDisconnected) {
        AddTraceLine("Device unplugged: " + event.deviceId);
        setActiveDevice({});
    } else if (event.kind == WiaEvent::Kind::DeviceConnected) {
        onConnected(event.deviceId);
    } else if (mayAdd()) {
        onNewPicture(event, patient);
    }
}

bool TfrmWIA::askAbout(const QString& deviceId, const QString& happening, const QString& question) const
{
    const auto device = devices_.find(deviceId);
    return device && mayAdd() &&
           AskYesNoRaw(TranslateText("En ") + device->Manufacturer + TranslateText(happening) + "\r\r" +
                       TranslateText(question)) == Answer::Yes;
}

void TfrmWIA::onNewPicture(const WiaEvent& event, int patient)
{
    const bool scanned = event.kind == WiaEvent::Kind::ScanImage;
    AddTraceLine((scanned ? "New pic scanned: " : "New pic taken: ") + event.deviceId);
    if (!isActive(event.deviceId)) {
        const QString happening =
            scanned ? " bildenhet skannade precis en bild." : " bildenhet tog precis en bild.";
        if (ActiveDev_ && !askAbout(event.deviceId, happening, "Vill du ansluta och hämta denna bild?"))
            return;
        ConnectDeviceById(event.deviceId);
        if (!ActiveDev_)
            return;
        rememberDevice(event.deviceId);
    }
    // The picture stays on the device, to be added from the list.
    if (patient == 0)
        return ShowInformation("Välj först en patient!");
    if (!saveDirectly_->isChecked() &&
        AskYesNo("En ny bild finns tillgänglig, vill du ladda ner den till datorn?\r"
                 "Och lägga till den till aktiv patient?") != Answer::Yes)
        return;

    AddTraceLine("Picture imported from: " + event.deviceId);
    const QString item =
        event.itemId.trimmed().isEmpty() ? newestItem(devices_.items(*ActiveDev_)) : event.itemId;
    if (item.isEmpty())
        return ShowInformation("Hittade ingen bild att hämta!");
    // The camera may have reused the name of a picture that was deleted.
    transferred_.remove(item);
    if (const auto file = devices_.transfer(*ActiveDev_, item)) {
        const QString stamp = DateTimeToStampString(QDateTime::currentDateTime());
        addPicture(patient, saveTransferred(*file, temporaryStem(item) + stamp));
    }
}

void TfrmWIA::onConnected(const QString& deviceId)
{
    AddTraceLine("New device connected: " + deviceId);
    if (lastKnownDevice() != deviceId) {
        if (!askAbout(deviceId, " bildenhet anslöts till datorn precis.",
                      "Vill du ansluta till denna enheten?"))
            return;
        rememberDevice(deviceId);
    }
    if (isActive(deviceId))
        return;
    const bool replaces = ActiveDev_.has_value();
    ConnectDeviceById(deviceId);
    if (!ActiveDev_)
        return;
    traceActiveDevice(replaces ? "New Device connected: " : "Device connected: ",
                      replaces ? "New device information: " : "Device information: ");
    listItems();
    AddTraceLine("Device picturecount: " + QString::number(items_->count()));
}

void TfrmWIA::traceActiveDevice(const QString& connected, const QString& information)
{
    if (!ActiveDev_)
        return;
    AddTraceLine(connected + ActiveDev_->DeviceID);
    AddTraceLine(
        information +
        QStringList{ActiveDev_->Manufacturer, ActiveDev_->Description, ActiveDev_->DeviceID}.join(", "));
}

void TfrmWIA::AddTraceLine(const QString& line)
{
    if (lists_->currentWidget() == debuglistbox_)
        debuglistbox_->addItem(line);
}

} // namespace orvand
