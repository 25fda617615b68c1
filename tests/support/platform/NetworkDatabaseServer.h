#pragma once
// A PostgreSQL server of a test's own on a loopback port, as a clinic's shared server would be: it has
// TLS with the certificate given, or none, and admits either any password or only what the operations
// guide lets in.

#include "platform/database/ConnectionSettings.h"

#include <QTemporaryDir>

#include <optional>

namespace orvand {

/// A CA and a server certificate for the name "localhost", made with the guide's own commands, and a
/// stranger's certificate for the same name.
class TestCertificates {
public:
    TestCertificates();

    /// The CA's certificate, as a site would name it.
    QString caFile() const { return folder_ + "/ca.crt"; }
    struct KeyPair {
        QString certificate;
        QString key;
    };
    /// Signed by this CA.
    KeyPair signedForLocalhost() const { return {folder_ + "/server.crt", folder_ + "/server.key"}; }
    /// Signs itself.
    KeyPair selfSigned() const { return {folder_ + "/stranger.crt", folder_ + "/stranger.key"}; }

private:
    QString folder_;
};

class NetworkDatabaseServer {
public:
    static constexpr auto password = "hemligt lösen";
    enum class Admits {
        /// A password over any connection, even in the clear, as a server that nobody has set up would.
        AnyPassword,
        /// The guide's pg_hba.conf, with this computer as the clinic's first workstation.
        GuidesWorkstations,
        /// Only a client that shows a certificate, over TLS.
        ClientCertificates,
        /// Anyone from this computer, with any password or none.
        Anyone,
    };

    explicit NetworkDatabaseServer(std::optional<TestCertificates::KeyPair> tls,
                                   Admits admits = Admits::AnyPassword);
    ~NetworkDatabaseServer();
    NetworkDatabaseServer(const NetworkDatabaseServer&) = delete;
    NetworkDatabaseServer& operator=(const NetworkDatabaseServer&) = delete;

    /// The database "orvand" by the name "localhost", with neither a CA nor plain connections chosen.
    ConnectionSettings settings() const;

private:
    void run(const QStringList& command) const;

    QTemporaryDir folder_;
    int port_ = 0;
};

} // namespace orvand
