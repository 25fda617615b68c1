#pragma once
// GStreamer lists the cameras, capture cards and microphones of the machine through providers of
// devices. A test sees only the devices that it configures itself, and the microphone of a sound server
// that it starts (SoundServer.h).

#include <QString>

namespace orvand {

/// Ranks every provider but the sound server's so that GStreamer asks none of them, in this process, and
/// points this process and the programs that it starts at a sound server that is not there.
void hideTheMachinesCaptureDevices(const QString& home);

} // namespace orvand
