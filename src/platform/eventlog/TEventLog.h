#pragma once
// Entries for the system log (syslog), under a named source. In the test build the environment variable
// ORVAND_SYSLOG_SOCKET names another socket than /dev/log.

#include "platform/Error.h"

#include <QString>

namespace orvand {

class ENTLogError : public Error {
public:
    using Error::Error;
};

class TEventLog {
public:
    explicit TEventLog(const QString& appName = {});
    ~TEventLog();
    Q_DISABLE_COPY_MOVE(TEventLog)

    QString AppName() const { return appName_; }
    /// An empty name gives the default name.
    void setAppName(const QString& name);
    bool Enabled() const { return socket_ >= 0; }

    /// Connects to the system log; throws ENTLogError and stays disabled when there is none.
    void InitLogging();
    /// Where the entries go.
    static QString socketPath();

    /// These do nothing while disabled, and never block or throw.
    void LogInfo(const QString& message, int category = 0) const;
    void LogWarning(const QString& message, int category = 0) const;
    void LogError(const QString& message, int category = 0) const;

private:
    void report(int severity, quint32 eventId, const QString& message, int category) const;
    void disconnect();

    QString appName_;
    int socket_ = -1;
};

} // namespace orvand
