#pragma once
// One camera or memory card, through libgphoto2, as the device helper serves it.

#include "platform/devices/StillCamera.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

namespace orvand {

/// The cameras that are plugged in.
QList<CameraInfo> detectCameras();

class GphotoCamera {
public:
    explicit GphotoCamera(const CameraInfo& info);
    ~GphotoCamera();
    Q_DISABLE_COPY_MOVE(GphotoCamera)

    QStringList files();
    /// The files that have been completed since the last call; the first call gives none.
    QStringList newFiles();
    QByteArray fetch(const QString& path);
    QString summary();

private:
    void collect(const QString& folder, QStringList& found);
    QStringList newFilesByListing();

    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::optional<QSet<QString>> announced_;
    QHash<QString, quint64> growing_;
};

} // namespace orvand
