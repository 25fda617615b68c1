#pragma once
// Cameras and scanners as one kind of device with items to transfer. They are polled in the background
// for arrivals, departures and new pictures. The operations wait for the device and throw on failure.

#include "platform/devices/DeviceWorker.h"
#include "platform/devices/Scanner.h"
#include "platform/devices/StillCamera.h"

#include <QTimer>

#include <map>

namespace orvand {

struct WiaDevice {
    /// The same each time the device is plugged in.
    QString DeviceID;
    QString Manufacturer;
    QString Description;
    /// Nothing for a scanner, whose description is its product name.
    std::optional<CameraInfo> camera{};
};

struct WiaEvent {
    enum class Kind { ScanImage, ItemCreated, DeviceDisconnected, DeviceConnected };

    Kind kind;
    QString deviceId;
    /// Empty when the device does not say which item is new.
    QString itemId{};
};

struct WiaImageFile {
    QByteArray bytes;
    /// Without the dot.
    QString FileExtension;
};

class WiaDeviceManager : public QObject {
    Q_OBJECT

public:
    explicit WiaDeviceManager(int pollMs = 2000);

    /// As of the last poll.
    const QList<WiaDevice>& devices() const { return devices_; }
    std::optional<WiaDevice> find(const QString& deviceId) const;
    /// Searches now, also for scanners on the network, and announces none of those it finds.
    void search();
    /// Only this scanner's button is watched: asking opens the scanner, which wakes it.
    void watch(const std::optional<WiaDevice>& device);

    QStringList items(const WiaDevice& device);
    /// Nothing when the user cancels. A camera's file comes as it is; a scanner scans a page.
    std::optional<WiaImageFile> transfer(const WiaDevice& device, const QString& itemId,
                                         bool showOptions = false);
    QString summary(const WiaDevice& camera);

Q_SIGNALS:
    /// The first search is done. What it found was there already, and is not announced.
    void ready();
    void devicesChanged();
    void deviceEvent(const orvand::WiaEvent& event);

private:
    void poll();
    void adopt(const QList<WiaDevice>& found, bool announce);

    // These run on the worker.
    QList<WiaDevice> findDevices(bool searchAnew);
    QList<WiaEvent> findPictures(const QList<WiaDevice>& devices, const QString& watchedScanner);
    StillCamera& open(const WiaDevice& device);
    /// Those not told of before. What a camera holds when first seen in this run is old.
    QStringList newPictures(const WiaDevice& device);
    /// Forgets a camera whose helper has stopped.
    void useCamera(const WiaDevice& device, const std::function<void(StillCamera&)>& use);

    QList<WiaDevice> devices_;
    bool ready_ = false;
    QString watchedScanner_;
    QTimer nextPoll_;

    // Only the worker touches these.
    ScannerDrivers drivers_;
    std::optional<QStringList> hardware_;
    QList<CameraInfo> pluggedCameras_;
    bool buttonWasDown_ = false;
    struct OpenCamera {
        std::unique_ptr<StillCamera> camera;
        /// Whether it has been asked for new files.
        bool watched = false;
    };
    std::map<QString, OpenCamera> cameras_;
    /// Per camera, what it held when first opened and every picture told of since; kept while the
    /// camera is reopened, since a fresh helper knows none of it.
    std::map<QString, QSet<QString>> knownFiles_;

    DeviceWorker worker_;
};

} // namespace orvand
