#pragma once
// The input lines of a sound device, such as its microphone and its line input, as the sound server
// knows them: a source's ports, of which the one in use is the active one.

#include "platform/video/MediaDevices.h"

#include <optional>

namespace orvand {

struct SoundLine {
    /// The server's own name, by which the line is switched to.
    QString name;
    /// As the user reads it.
    QString description;
    /// The device records from it now.
    bool enabled = false;
};

/// The line to select among `lines`: the one that `saved` names when the device still has it, else the
/// last one that the device records from, else none.
std::optional<qsizetype> lineToSelect(const QList<SoundLine>& lines, const QString& saved = {});

/// The server's name of the line that `description` names, when the device must be switched to it: none
/// when it records from that line already. Throws when the device has no such line.
std::optional<QString> lineToSwitchTo(const MediaDevice& device, const QList<SoundLine>& lines,
                                      const QString& description);

/// In the server's order. None for a device that the sound server does not serve, one without lines,
/// and when no sound server answers.
QList<SoundLine> inputLinesOf(const MediaDevice& device);

/// Lets the device record from the line that `description` names. Throws when the server cannot do it.
void useInputLine(const MediaDevice& device, const QString& description);

} // namespace orvand
