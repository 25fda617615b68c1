#pragma once
// Closes the connections before the computer sleeps and reopens them when it wakes. When one cannot
// be reopened the program ends, rather than work with half a database.

#include "platform/database/Connection.h"

#include <functional>

namespace orvand {

/// Drops the unsaved work; the next write begins a new transaction.
void RestartTransaction(Connection& connection);

class Reconnection {
public:
    Reconnection();

    /// `name` is shown when the connection cannot be reopened.
    void watch(const QString& name, Connection& connection);
    void unwatch(const Connection& connection);

    void suspend();
    void reconnect();
    /// After the server went away under the program: connects anew every watched connection that
    /// has lost it. Where the user gives up, that connection stays closed and the program goes on.
    void reconnectLost();

    /// Called after a successful reconnection, to reload what is shown.
    std::function<void()> frestoredatabaseconnectioncallbackfunktion;
    /// Ends the process with exit code 1.
    std::function<void()> terminate;

private:
    void announce(int reconnected);

    struct Watched {
        QString name;
        Connection* connection;
        bool suspended = false;
    };

    QList<Watched> watched_;
};

} // namespace orvand
