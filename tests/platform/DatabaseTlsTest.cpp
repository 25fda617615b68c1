#include "platform/database/Connection.h"
#include "support/platform/NetworkDatabaseServer.h"
#include "support/platform/Testing.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::HasSubstr;

/// "encrypted" when a connection was made, else why it was refused.
std::string outcome(const ConnectionSettings& settings)
{
    try {
        Connection db(settings);
        db.open();
        return db.integer("SELECT ssl::INT FROM pg_stat_ssl WHERE pid = pg_backend_pid()") == 1 ? "encrypted"
                                                                                                : "plain";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.isConnectionLost()) << error.what();
        return error.what();
    }
}

TEST(DatabaseTls, AServerIsReachedOnlyWhenItsCertificateVerifiesUnlessPlainConnectionsAreAllowed)
{
    const TestCertificates certificates;
    const NetworkDatabaseServer trusted(certificates.signedForLocalhost());
    const NetworkDatabaseServer stranger(certificates.selfSigned());
    const NetworkDatabaseServer plain(std::nullopt);
    const NetworkDatabaseServer demanding(certificates.signedForLocalhost(),
                                          NetworkDatabaseServer::Admits::ClientCertificates);
    const auto with = [&](const NetworkDatabaseServer& server, const QString& caFile, bool allowPlain = false,
                          const QString& host = "localhost") {
        ConnectionSettings settings = server.settings();
        settings.host = host;
        settings.caFile = caFile;
        settings.allowPlain = allowPlain;
        // The module is handed its settings as a string.
        return outcome(ConnectionSettings::fromString(settings.toString()));
    };
    const QString ca = certificates.caFile();

    EXPECT_EQ(with(trusted, ca), "encrypted");
    EXPECT_THAT(with(plain, ca), HasSubstr("erbjuder ingen krypterad anslutning (TLS)"));
    EXPECT_THAT(with(stranger, ca), HasSubstr("kunde inte kontrolleras mot CA-certifikatet"));
    EXPECT_THAT(with(trusted, ca, false, "127.0.0.1"), HasSubstr("gäller inte för namnet 127.0.0.1"));
    EXPECT_THAT(with(trusted, ca + ".saknas"), HasSubstr("kan inte läsas"));
    // The server was verified; it wants a certificate of this workstation's, which libpq says itself.
    EXPECT_THAT(with(demanding, ca),
                testing::AllOf(HasSubstr("client certificate"), testing::Not(HasSubstr("CA-certifikatet"))));

    // Only on purpose, or on this computer without a CA, does a connection go without a verified server.
    EXPECT_EQ(with(plain, ca, true), "plain");
    EXPECT_EQ(with(stranger, {}, true), "encrypted");
    EXPECT_EQ(with(plain, {}), "plain");
    // Another computer without a CA is not even asked.
    EXPECT_THAT(with(trusted, {}, false, "databas.invalid"), HasSubstr("Inget CA-certifikat är angivet"));
}

TEST(DatabaseTls, TheGuidesServerAdmitsTheSitesAccountAndNothingElse)
{
    const TestCertificates certificates;
    const NetworkDatabaseServer guides(certificates.signedForLocalhost(),
                                       NetworkDatabaseServer::Admits::GuidesWorkstations);
    ConnectionSettings workstation = guides.settings();
    workstation.caFile = certificates.caFile();
    EXPECT_EQ(outcome(workstation), "encrypted");
    workstation.database = "postgres";
    EXPECT_THAT(outcome(workstation), HasSubstr("pg_hba.conf rejects connection"));
}

} // namespace
} // namespace orvand
