#pragma once
// GStreamer lists the cameras, capture cards and microphones of the machine through providers of
// devices. A test sees only the devices that it configures itself.

namespace orvand {

/// Ranks every provider so that GStreamer asks none of them, in this process.
void hideTheMachinesCaptureDevices();

} // namespace orvand
