#pragma once
// Lets a window that has a connection of its own have it closed before the computer sleeps and
// connected anew after that, or after the server went away, together with the program's own.

#include <QString>

namespace orvand {

class Connection;

class KeptConnections {
public:
    virtual ~KeptConnections() = default;

    /// `name` is shown when the connection cannot be reopened. Until release(), the connection must live.
    virtual void keep(const QString& name, Connection& connection) = 0;
    virtual void release(Connection& connection) = 0;
};

} // namespace orvand
