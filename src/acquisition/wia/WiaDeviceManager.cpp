#include "acquisition/wia/WiaDeviceManager.h"

#include "acquisition/devices/DeviceStopped.h"
#include "acquisition/devices/DeviceWait.h"
#include "acquisition/devices/ScanOptionsDialog.h"
#include "core/settings/SettingDeclarations.h"
#include "imaging/codecs/PictureFiles.h"

#include <QDir>
#include <QScopeGuard>

namespace orvand {

namespace {

/// A scanner's only item: the page that lies in it.
const QString kScanItem = "Scan";

std::optional<WiaDevice> findIn(const QList<WiaDevice>& devices, const QString& deviceId)
{
    const auto found = std::ranges::find(devices, deviceId, &WiaDevice::DeviceID);
    return found == devices.end() ? std::nullopt : std::optional(*found);
}

QList<WiaDevice> cameraDevices(QList<CameraInfo> cameras)
{
    const QString folder = settings::cameraFolder.text();
    if (QDir::isAbsolutePath(folder) && QDir(folder).exists())
        cameras.append(folderCamera(folder));

    QList<WiaDevice> devices;
    QHash<QString, int> seen;
    for (const CameraInfo& camera : cameras) {
        // A USB port is numbered anew each time the camera is plugged in.
        QString id = "camera:" + (camera.port.startsWith("usb:") ? camera.model : camera.port);
        if (const int count = ++seen[id]; count > 1)
            id += QString(" #%1").arg(count);
        devices.append({id, camera.model.section(' ', 0, 0), camera.model, camera});
    }
    return devices;
}

} // namespace

WiaDeviceManager::WiaDeviceManager(int pollMs)
{
    nextPoll_.setSingleShot(true);
    nextPoll_.setInterval(pollMs);
    connect(&nextPoll_, &QTimer::timeout, this, &WiaDeviceManager::poll);
    poll();
}

std::optional<WiaDevice> WiaDeviceManager::find(const QString& deviceId) const
{
    return findIn(devices_, deviceId);
}

void WiaDeviceManager::watch(const std::optional<WiaDevice>& device)
{
    watchedScanner_ = device && !device->camera ? device->Description : QString();
}

QList<WiaDevice> WiaDeviceManager::findDevices(bool searchAnew)
{
    // A search takes seconds and calls out on the network and the serial ports, so it waits for a reason.
    const QStringList hardware = pluggedHardware();
    searchAnew |= hardware_ && *hardware_ != hardware;
    if (searchAnew || !hardware_)
        pluggedCameras_ = listCameras();
    hardware_ = hardware;

    QList<WiaDevice> devices = cameraDevices(pluggedCameras_);
    const auto gone = [&](const auto& camera) { return !findIn(devices, camera.first); };
    std::erase_if(cameras_, gone);
    std::erase_if(knownFiles_, gone);
    for (const ScannerInfo& scanner : searchAnew ? listScanners() : knownScanners())
        devices.append({"scanner:" + scanner.productName, scanner.vendor, scanner.productName});
    return devices;
}

StillCamera& WiaDeviceManager::open(const WiaDevice& device)
{
    auto& camera = cameras_[device.DeviceID].camera;
    if (!camera)
        camera = std::make_unique<StillCamera>(*device.camera);
    return *camera;
}

QStringList WiaDeviceManager::newPictures(const WiaDevice& device)
{
    StillCamera& camera = open(device);
    // A camera's first answer takes all it holds as old, so what came while it could not be reached
    // (in a helper that failed, or asleep) is found by listing it. Asked first, it misses nothing
    // that comes while the list is made.
    QStringList found = camera.newFiles();
    if (!std::exchange(cameras_[device.DeviceID].watched, true))
        found = camera.files();
    const auto [known, first] = knownFiles_.try_emplace(device.DeviceID, found.begin(), found.end());
    if (first)
        return {};
    found.removeIf([&](const QString& file) { return known->second.contains(file); });
    known->second.unite(QSet<QString>(found.begin(), found.end()));
    return found;
}

QList<WiaEvent> WiaDeviceManager::findPictures(const QList<WiaDevice>& devices, const QString& watchedScanner)
{
    QList<WiaEvent> events;
    for (const WiaDevice& device : devices) {
        try {
            if (device.camera) {
                for (const QString& file : newPictures(device))
                    events.append({WiaEvent::Kind::ItemCreated, device.DeviceID, file});
            } else if (device.Description == watchedScanner) {
                const bool down =
                    Scanner::isScanButtonDown(findScanner(watchedScanner).value_or(ScannerInfo()));
                if (!std::exchange(buttonWasDown_, down) && down)
                    events.append({WiaEvent::Kind::ScanImage, device.DeviceID, kScanItem});
            }
        } catch (const DeviceError&) {
            // Asleep, or in another program's hands: the next poll opens it anew.
            cameras_.erase(device.DeviceID);
        }
    }
    return events;
}

void WiaDeviceManager::poll()
{
    const auto found = std::make_shared<QList<WiaDevice>>();
    const auto pictures = std::make_shared<QList<WiaEvent>>();
    worker_.post(
        [=, this, watched = watchedScanner_] {
            *found = findDevices(false);
            *pictures = findPictures(*found, watched);
        },
        [=, this](std::exception_ptr failure) {
            nextPoll_.start();
            if (failure)
                return;
            adopt(*found, ready_);
            if (!std::exchange(ready_, true))
                Q_EMIT ready();
            for (const WiaEvent& event : *pictures)
                Q_EMIT deviceEvent(event);
        });
}

void WiaDeviceManager::adopt(const QList<WiaDevice>& found, bool announce)
{
    QList<WiaEvent> events;
    for (const WiaDevice& device : devices_) {
        if (!findIn(found, device.DeviceID))
            events.append({WiaEvent::Kind::DeviceDisconnected, device.DeviceID});
    }
    for (const WiaDevice& device : found) {
        if (announce && !find(device.DeviceID))
            events.append({WiaEvent::Kind::DeviceConnected, device.DeviceID});
    }
    const bool changed = !events.isEmpty() || (ready_ && found.size() != devices_.size());
    devices_ = found;
    if (changed)
        Q_EMIT devicesChanged();
    for (const WiaEvent& event : events)
        Q_EMIT deviceEvent(event);
}

void WiaDeviceManager::search()
{
    QList<WiaDevice> found;
    waitFor(worker_, [&] { found = findDevices(true); });
    adopt(found, false);
}

QStringList WiaDeviceManager::items(const WiaDevice& device)
{
    QStringList found{kScanItem};
    if (device.camera)
        waitFor(worker_, [&] { useCamera(device, [&](StillCamera& camera) { found = camera.files(); }); });
    return found;
}

QString WiaDeviceManager::summary(const WiaDevice& camera)
{
    QString text;
    waitFor(worker_, [&] { useCamera(camera, [&](StillCamera& open) { text = open.summary(); }); });
    return text;
}

void WiaDeviceManager::useCamera(const WiaDevice& device, const std::function<void(StillCamera&)>& use)
{
    try {
        namingStoppedDevice(device.Description, true, [&] { use(open(device)); });
    } catch (const DeviceError& error) {
        // Its helper is gone; the next use opens it in a fresh one.
        if (error.fault() == DeviceFault::Stopped)
            cameras_.erase(device.DeviceID);
        throw;
    }
}

std::optional<WiaImageFile> WiaDeviceManager::transfer(const WiaDevice& device, const QString& itemId,
                                                       bool showOptions)
{
    worker_.cancelled = false;
    QByteArray bytes;
    if (device.camera) {
        waitFor(worker_,
                [&] { useCamera(device, [&](StillCamera& camera) { bytes = camera.fetch(itemId); }); });
        return worker_.cancelled ? std::nullopt
                                 : std::optional(WiaImageFile{bytes, QFileInfo(itemId).suffix()});
    }

    return namingStoppedDevice(device.Description, false, [&]() -> std::optional<WiaImageFile> {
        std::unique_ptr<Scanner> scanner;
        waitFor(worker_, [&] { scanner = openScanner(device.Description); });
        const auto close = qScopeGuard([&] { waitFor(worker_, [&] { scanner.reset(); }); });
        if (showOptions && !ScanOptionsDialog(worker_, *scanner, ScanOptionsDialog::Purpose::Scan).exec())
            return std::nullopt;
        try {
            waitFor(worker_, [&] { bytes = encodePicture(scanner->scan(worker_.cancelled), "tif"); });
        } catch (const DeviceError& error) {
            if (error.fault() == DeviceFault::Cancelled)
                return std::nullopt;
            throw;
        }
        return WiaImageFile{bytes, "tif"};
    });
}

} // namespace orvand
