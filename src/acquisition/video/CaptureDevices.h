#pragma once
// The inputs that the video windows offer: those that the system finds, and those that the settings
// add. VideoSettings/VideoSource0, AudioSource0 and so on read "name|GStreamer source", for network
// cameras and other inputs that cannot be discovered.

#include "platform/video/MediaDevices.h"

namespace orvand {

/// What the system finds, which may take as long as a sound server waits, then what the settings add.
QList<MediaDevice> captureDevices(MediaKind kind);
/// Only what the settings add.
QList<MediaDevice> configuredDevices(MediaKind kind);

} // namespace orvand
