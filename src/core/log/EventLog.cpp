/*
 * Keeps one log object, built on first use; startEventLog() opens it and turns an ENTLogError into
 * false, and logFailure() writes warnings to it.
 */
#include "core/log/EventLog.h"

namespace orvand {

TEventLog& eventLog()
{
    static TEventLog log("Orvand");
    return log;
}

bool startEventLog()
{
    try {
        eventLog().InitLogging();
        return true;
    } catch (const ENTLogError&) {
        return false;
    }
}

void logFailure(const QString& routine, int step, const QString& error)
{
    eventLog().LogWarning("Error in " + routine + ':' + QString::number(step) + " -- " + error);
}

} // namespace orvand
