#pragma once
// The module's entries in the system log, for errors that the user is not shown.

#include "platform/eventlog/TEventLog.h"

namespace orvand {

/// The one log, under the source "Orvand". Disabled until startEventLog() has succeeded.
TEventLog& eventLog();

/// False when there is no system log; the program then runs without one.
bool startEventLog();

/// A warning "Error in <routine>:<step> -- <error>".
void logFailure(const QString& routine, int step, const QString& error);

} // namespace orvand
