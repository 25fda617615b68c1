#include "platform/devices/StillCamera.h"

#include "platform/devices/DeviceHelper.h"

#include <QDir>
#include <QDirIterator>

namespace orvand {

using namespace device;

namespace {

DeviceHelper& helper()
{
    return DeviceHelper::cameras();
}

} // namespace

QStringList pluggedHardware()
{
    QStringList found;
    for (QDirIterator usb("/dev/bus/usb", QDir::System, QDirIterator::Subdirectories); usb.hasNext();)
        found.append(usb.next());
    found.sort();
    if (QFile mounts("/proc/self/mounts"); mounts.open(QIODevice::ReadOnly))
        found += QString(mounts.readAll()).split('\n').filter("/dev/");
    return found;
}

QList<CameraInfo> listCameras()
{
    return helper().ask(MessageWriter(Kind::ListCameras), [](MessageReader& reply) {
        QList<CameraInfo> found;
        for (quint32 i = reply.count(8); i > 0; --i) {
            CameraInfo camera;
            camera.model = reply.text();
            camera.port = reply.text();
            found.append(camera);
        }
        return found;
    });
}

CameraInfo folderCamera(const QString& folder)
{
    return {"Directory Browse", "disk:" + QDir::cleanPath(folder)};
}

StillCamera::StillCamera(const CameraInfo& info) : info_(info)
{
    const std::lock_guard lock(helper().turn());
    handle_ =
        helper().ask(MessageWriter(Kind::OpenCamera).add(info.model).add(info.port), &MessageReader::number);
    generation_ = helper().generation();
}

StillCamera::~StillCamera()
{
    helper().release(generation_, MessageWriter(Kind::CloseCamera).add(handle_));
}

QStringList StillCamera::files()
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.model);
    return helper().ask(MessageWriter(Kind::Files).add(handle_), &MessageReader::texts);
}

QStringList StillCamera::newFiles()
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.model);
    return helper().ask(MessageWriter(Kind::NewFiles).add(handle_), &MessageReader::texts);
}

QByteArray StillCamera::fetch(const QString& path)
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.model);
    return helper().ask(MessageWriter(Kind::Fetch).add(handle_).add(path), &MessageReader::bytes);
}

QString StillCamera::summary()
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.model);
    return helper().ask(MessageWriter(Kind::Summary).add(handle_), &MessageReader::text);
}

} // namespace orvand
