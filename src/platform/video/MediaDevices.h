#pragma once
// The workstation's video and sound inputs, and the formats that they offer.

#include <QList>
#include <QSize>
#include <QString>

namespace orvand {

enum class MediaKind { Video, Audio };

struct MediaDevice {
    QString name;
    /// The GStreamer element that reads the device, with its properties.
    QString source;

    /// The element's name, which stands for a driver version.
    QString driver() const { return source.section(' ', 0, 0); }
};

struct MediaFormat {
    QString description;
    QString caps;
};

/// False when GStreamer or one of the plug-ins that we need is missing.
bool isVideoAvailable();

QList<MediaDevice> findMediaDevices(MediaKind kind);

/// Empty when the device cannot be opened.
QList<MediaFormat> formatsOf(const MediaDevice& device);

/// Any video format of that size.
MediaFormat videoFormatOfSize(QSize size);

} // namespace orvand
