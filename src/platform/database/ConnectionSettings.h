#pragma once
// Where a database is and who logs in to it, and the connection string that carries this from the
// host to the module.

#include <QString>

namespace orvand {

struct ConnectionSettings {
    QString host; ///< A computer's name, or the folder of a Unix socket.
    int port = 5432;
    QString database;
    QString user;
    QString password;

    /// The form of PostgreSQL's own tools: host='db' port=5432 dbname='orvand' user='x' password='y'.
    static ConnectionSettings fromString(const QString& connectionString);
    QString toString() const;
    /// For messages and logs.
    QString toStringWithoutPassword() const;
};

} // namespace orvand
