/*
 * Reaches cameras and memory cards through libgphoto2 and turns its error codes into DeviceError.
 * detectCameras() reads the ports anew and gives pairs of model and port; the constructor looks
 * such a pair up in the same two lists, which outlive the single camera. An open camera lists its
 * folders recursively, hands over single files, and tells of new ones by its events or, where it
 * does not support them, by comparing listings. That comparison keeps its state between calls, so
 * a new file is reported by a later call than the one that first sees it.
 */
#include "GphotoCamera.h"

#include <QDir>
#include <QFileInfo>

#include <gphoto2/gphoto2.h>

namespace orvand {

namespace {

/// Keeps a folder that links to itself from being walked for ever.
constexpr int kDeepestFolder = 8;

// Results from GP_OK, which is 0, upwards are handed back, because some calls return an index in
// the same value as their errors.
int check(int result)
{
    if (result < GP_OK)
        throw DeviceError(DeviceFault::Other, gp_result_as_string(result));
    return result;
}

template <typename T>
using Owned = std::unique_ptr<T, int (*)(T*)>;

template <typename T>
Owned<T> make(int (*create)(T**), int (*destroy)(T*))
{
    T* object = nullptr;
    // A failure throws here, before there is an object to own.
    check(create(&object));
    return {object, destroy};
}

/// Reading it loads every driver, so that is done once.
CameraAbilitiesList* knownModels()
{
    // A load that throws leaves the static unset, so the next call tries again.
    static const auto models = [] {
        auto list = make(gp_abilities_list_new, gp_abilities_list_free);
        check(gp_abilities_list_load(list.get(), nullptr));
        return list;
    }();
    return models.get();
}

/// Reading them opens every serial port, which other equipment may notice, so the list is kept.
GPPortInfoList* ports(bool readAnew)
{
    static Owned<GPPortInfoList> kept{nullptr, nullptr};
    if (readAnew || !kept) {
        // Filled before it replaces the kept list, so a failed read leaves the old one in place.
        auto list = make(gp_port_info_list_new, gp_port_info_list_free);
        check(gp_port_info_list_load(list.get()));
        kept = std::move(list);
    }
    return kept.get();
}

QStringList namesIn(CameraList* list)
{
    QStringList names;
    for (int i = 0; i < gp_list_count(list); ++i) {
        const char* name = nullptr;
        check(gp_list_get_name(list, i, &name));
        names.append(name);
    }
    return names;
}

/// The library names a file by folder and name.
struct CameraPath {
    explicit CameraPath(const QString& path)
        : folder(QFileInfo(path).path().toUtf8()), name(QFileInfo(path).fileName().toUtf8())
    {
    }
    // For "/DCIM/100/A.JPG" this is "/DCIM/100" and the name is "A.JPG".
    QByteArray folder;
    QByteArray name;
};

} // namespace

QList<CameraInfo> detectCameras()
{
    const auto list = make(gp_list_new, gp_list_free);
    check(gp_abilities_list_detect(knownModels(), ports(true), list.get(), nullptr));
    QList<CameraInfo> found;
    int index = 0;
    for (const QString& model : namesIn(list.get())) {
        const char* port = nullptr;
        // The index advances for entries that are left out too, or later models would get the
        // wrong port.
        check(gp_list_get_value(list.get(), index++, &port));
        // The bare port repeats a camera that is listed with its address too.
        if (qstrcmp(port, "usb:") != 0)
            found.append({model, port});
    }
    return found;
}

struct GphotoCamera::Handles {
    Owned<Camera> camera = make(gp_camera_new, gp_camera_unref);
};

GphotoCamera::GphotoCamera(const CameraInfo& info) : handles_(std::make_unique<Handles>())
{
    Camera* camera = handles_->camera.get();
    CameraAbilities abilities;
    const int model = check(gp_abilities_list_lookup_model(knownModels(), info.model.toUtf8()));
    check(gp_abilities_list_get_abilities(knownModels(), model, &abilities));
    check(gp_camera_set_abilities(camera, abilities));

    // The list from the last detection serves here; it is read now only if there is none yet.
    GPPortInfoList* known = ports(false);
    GPPortInfo port = nullptr;
    const int index = check(gp_port_info_list_lookup_path(known, info.port.toUtf8()));
    check(gp_port_info_list_get_info(known, index, &port));
    check(gp_camera_set_port_info(camera, port));
    // Model and port must be set by now, or the library would look for a camera by itself.
    check(gp_camera_init(camera, nullptr));
}

// Handles is complete only here, and destroying the pointer to it needs the complete type.
GphotoCamera::~GphotoCamera() = default;

void GphotoCamera::collect(const QString& folder, QStringList& found)
{
    const auto entries = [&](auto ask) {
        const auto list = make(gp_list_new, gp_list_free);
        check(ask(handles_->camera.get(), folder.toUtf8(), list.get(), nullptr));
        return namesIn(list.get());
    };
    for (const QString& name : entries(gp_camera_folder_list_files))
        found.append(QDir(folder).filePath(name));
    // The slashes give the depth: "/a/b" has two. A folder with eight still has its files listed,
    // but not its subfolders.
    if (folder.count('/') >= kDeepestFolder)
        return;
    for (const QString& name : entries(gp_camera_folder_list_folders))
        collect(QDir(folder).filePath(name), found);
}

QStringList GphotoCamera::files()
{
    // Drops the listing that the library has cached, or files added since would not show.
    check(gp_filesystem_reset(handles_->camera->fs));
    QStringList found;
    collect("/", found);
    found.sort();
    return found;
}

QStringList GphotoCamera::newFiles()
{
    QStringList found;
    // A camera may report changed settings without pause.
    for (int asked = 0; asked < 100; ++asked) {
        CameraEventType event = GP_EVENT_TIMEOUT;
        void* data = nullptr;
        // Each round waits up to 10 ms for an event, so 100 rounds ask for about a second at most.
        const int result = gp_camera_wait_for_event(handles_->camera.get(), 10, &event, &data, nullptr);
        const std::unique_ptr<void, void (*)(void*)> owned(data, std::free);
        if (result == GP_ERROR_NOT_SUPPORTED)
            return newFilesByListing();
        // Once files were found, an error only ends the loop, as throwing would lose their names.
        if (found.isEmpty())
            check(result);
        if (result < GP_OK || event == GP_EVENT_TIMEOUT)
            break;
        // The data is a file path only for this event, so it is not read for others.
        if (const auto* file = static_cast<const CameraFilePath*>(data); event == GP_EVENT_FILE_ADDED)
            found.append(QDir(file->folder).filePath(file->name));
    }
    return found;
}

QStringList GphotoCamera::newFilesByListing()
{
    const QStringList present = files();
    const QSet<QString> presentSet(present.begin(), present.end());
    // On the first call all files present count as announced, so none is reported.
    if (!announced_)
        announced_ = presentSet;
    // Forgets files that are gone, so a later file of the same name counts as new.
    announced_->intersect(presentSet);

    QStringList found;
    const auto lastSizes = std::exchange(growing_, {});
    for (const QString& path : present) {
        if (announced_->contains(path))
            continue;
        const CameraPath file(path);
        CameraFileInfo info{};
        gp_camera_file_get_info(handles_->camera.get(), file.folder, file.name, &info, nullptr);
        // A file is complete when two calls in a row see the same size. Seen with 2 MB, then 5 MB,
        // then 5 MB, it is reported by the third call. Size 0, also left when the camera tells
        // nothing, keeps it waiting.
        if (info.file.size > 0 && lastSizes.value(path) == info.file.size) {
            announced_->insert(path);
            found.append(path);
        } else {
            growing_[path] = info.file.size;
        }
    }
    return found;
}

QByteArray GphotoCamera::fetch(const QString& path)
{
    const CameraPath source(path);
    const auto file = make(gp_file_new, gp_file_unref);
    check(gp_camera_file_get(handles_->camera.get(), source.folder, source.name, GP_FILE_TYPE_NORMAL,
                             file.get(), nullptr));
    const char* bytes = nullptr;
    unsigned long size = 0;
    check(gp_file_get_data_and_size(file.get(), &bytes, &size));
    // This copies the bytes, which belong to the file object and are freed with it.
    return {bytes, qsizetype(size)};
}

QString GphotoCamera::summary()
{
    const auto text = std::make_unique<CameraText>();
    // A camera that gives no summary yields an empty text and not a failure.
    const bool told = gp_camera_get_summary(handles_->camera.get(), text.get(), nullptr) == GP_OK;
    return told ? QString::fromUtf8(text->text) : QString();
}

} // namespace orvand
