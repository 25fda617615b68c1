#pragma once
// The audit log: who did what to which patient. Rows go through the module's own connection, so
// they stay when the user's work is rolled back. A failure is shown and never stops the caller.

#include <QString>

#include <functional>

namespace orvand {

class Connection;

/// What every row says about its writer.
struct AuditSource {
    Connection* connection = nullptr;
    QString userName;
    QString programVersion;
    int programKind = 0; ///< From LogProgramKind.
    int activePatient = 0;
};

/// `source` is asked at each write, so that it follows log-ins and patient changes. An empty
/// function ends the logging.
void setAuditSource(std::function<AuditSource()> source);

/// `patient` 0 stands for the active patient.
void WriteLog(const QString& action, const QString& text, int patient);
/// For the administrative actions that only the hidden log records.
void WriteHiddenLog(const QString& action, const QString& text, int patient);

/// The kind of program that the log records for the ordinal of a TSiteIDType.
int LogProgramKind(int siteType);

} // namespace orvand
