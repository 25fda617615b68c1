#pragma once
// The states and results of dialling, and their texts. The numbers are the suite's own and are
// shared with its other programs.

#include <QString>

namespace orvand {

enum class TLanguage { English, Czech, Portuguese };

/// The states that the network service reports; the text table knows finer ones too.
enum class DialState { OpeningPort = 0, ConnectingDevice = 2, Connected = 8192, Disconnected = 8193 };

enum class DialResult {
    Success = 0,
    TooManyEntries = 603,
    NoSuchEntry = 623,
    Dropped = 629,
    TimedOut = 638,
    Refused = 668
};

/// The error's text when there is one, otherwise the state's; empty for an unknown state.
QString StatusString(DialState state, DialResult error, TLanguage language);

} // namespace orvand
