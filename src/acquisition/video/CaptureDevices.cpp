/*
 * Joins the inputs that the system finds with those numbered in the settings, stopping at the
 * first number without a usable entry.
 */
#include "acquisition/video/CaptureDevices.h"

#include "core/settings/Settings.h"

namespace orvand {

QList<MediaDevice> captureDevices(MediaKind kind)
{
    return findMediaDevices(kind) + configuredDevices(kind);
}

QList<MediaDevice> configuredDevices(MediaKind kind)
{
    QList<MediaDevice> devices;
    const QString key = kind == MediaKind::Video ? "VideoSource" : "AudioSource";
    for (int i = 0;; ++i) {
        const QString entry = ReadSetting("VideoSettings", key + QString::number(i));
        if (!entry.contains('|'))
            return devices;
        // Split at the first bar: "Door|a|b" gives the name Door and the source a|b.
        devices << MediaDevice{entry.section('|', 0, 0).trimmed(), entry.section('|', 1).trimmed()};
    }
}

} // namespace orvand
