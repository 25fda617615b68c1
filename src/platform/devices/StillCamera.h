#pragma once
// Cameras and their memory cards, through libgphoto2 in the device helper. Calls block and throw
// DeviceError, so make them from one DeviceWorker.

#include "platform/devices/DeviceError.h"

#include <QStringList>

namespace orvand {

struct CameraInfo {
    QString model;
    QString port;
};

/// Changes whenever a USB device or a medium comes or goes. Cheap enough to poll, unlike the searches.
QStringList pluggedHardware();
/// The cameras that are plugged in.
QList<CameraInfo> listCameras();
/// A folder read as a camera: a card reader, or where tethering software puts its pictures.
CameraInfo folderCamera(const QString& folder);

class StillCamera {
public:
    explicit StillCamera(const CameraInfo& info);
    ~StillCamera();
    Q_DISABLE_COPY_MOVE(StillCamera)

    /// The full paths of all files on the camera.
    QStringList files();
    /// The files that have been completed since the last call; the first call gives none.
    QStringList newFiles();
    QByteArray fetch(const QString& path);
    /// What the camera says of itself; may be empty.
    QString summary();

private:
    CameraInfo info_;
    quint32 handle_ = 0;
    quint64 generation_ = 0;
};

} // namespace orvand
