#pragma once
// The input lines of a sound device, such as its microphone and its line input, as the sound server
// knows them: a source's ports, of which the one in use is the active one.

#include "platform/video/MediaDevices.h"

namespace orvand {

struct SoundLine {
    /// The server's own name, by which the line is switched to.
    QString name;
    /// As the user reads it.
    QString description;
    /// The device records from it now.
    bool enabled = false;
};

/// In the server's order. None for a device that the sound server does not serve, one without lines,
/// and when no sound server answers.
QList<SoundLine> inputLinesOf(const MediaDevice& device);

/// Lets the device record from the line that `description` names. Throws when the server cannot do it.
void useInputLine(const MediaDevice& device, const QString& description);

} // namespace orvand
