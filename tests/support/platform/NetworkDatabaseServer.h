#pragma once
// A PostgreSQL server of a test's own on a loopback port, as a clinic's shared server would be: it asks
// for the password in the clear, and has TLS with the certificate given, or none.

#include "platform/database/ConnectionSettings.h"

#include <QTemporaryDir>

#include <optional>

namespace orvand {

/// A test CA, and server certificates that it signs. Made with openssl in a folder of its own.
class TestCertificates {
public:
    TestCertificates();

    /// The CA's certificate, as a site would name it.
    QString caFile() const { return folder_ + "/ca.crt"; }
    struct KeyPair {
        QString certificate;
        QString key;
    };
    /// A certificate for the name "localhost", signed by this CA.
    KeyPair signedForLocalhost() const;
    /// A certificate for the same name that signs itself, as a stranger's server would show.
    KeyPair selfSigned() const;

private:
    QString folder_;
};

class NetworkDatabaseServer {
public:
    static constexpr auto password = "hemligt lösen";

    explicit NetworkDatabaseServer(std::optional<TestCertificates::KeyPair> tls);
    ~NetworkDatabaseServer();
    NetworkDatabaseServer(const NetworkDatabaseServer&) = delete;
    NetworkDatabaseServer& operator=(const NetworkDatabaseServer&) = delete;

    /// Reaches it by the name "localhost", with neither a CA nor plain sessions chosen.
    ConnectionSettings settings() const;

private:
    void run(const QStringList& command) const;

    QTemporaryDir folder_;
    int port_ = 0;
};

} // namespace orvand
