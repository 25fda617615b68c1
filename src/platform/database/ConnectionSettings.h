#pragma once
// Where a database is and who logs in to it, and the connection string that carries this from the
// host to the module.

#include <QString>

namespace orvand {

struct ConnectionSettings {
    /// How the connection to the server is protected.
    enum class Tls {
        /// A Unix socket, which never leaves this computer.
        None,
        /// Encrypted when the server offers it, without knowing who the server is.
        Offered,
        /// Encrypted always, and only with a server whose certificate the named CA has signed for the
        /// very name that is connected to.
        Verified,
    };

    QString host; ///< A computer's name, or the folder of a Unix socket.
    int port = 5432;
    QString database;
    QString user;
    QString password;
    /// The CA that signs the server's certificate, as a PEM file.
    QString caFile;
    /// The site takes an unencrypted, unverified connection with a server on another computer on purpose.
    bool allowPlain = false;

    /// A server on another computer is verified unless the site allows plain connections; one on this
    /// computer is verified once the site names a CA.
    Tls tls() const;
    bool isOnThisComputer() const;

    /// The form of PostgreSQL's own tools: host='db' port=5432 dbname='orvand' user='x' password='y',
    /// with sslmode and sslrootcert as the site has chosen.
    static ConnectionSettings fromString(const QString& connectionString);
    QString toString() const;
    /// For messages and logs.
    QString toStringWithoutPassword() const;
};

} // namespace orvand
