#pragma once
// GStreamer lists the cameras, capture cards and microphones of the machine through providers of
// devices. A test sees only the devices that it configures itself, and the microphone of a sound server
// that it starts (SoundServer.h).

#include <QString>

namespace orvand {

/// Points this process and the programs that it starts at a sound server that is not there, and makes
/// sure that GStreamer asks no other provider here, as the preloaded seal ranks them. Throws
/// std::runtime_error where GStreamer does not start or another provider would be asked, since the
/// machine's devices would then be seen.
void hideTheMachinesCaptureDevices(const QString& home);

} // namespace orvand
