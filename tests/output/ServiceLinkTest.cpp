/*
 * Runs ServiceLink against listeners on this computer: loopback services with trusted or untrusted
 * certificates, a real proxy program and a mocked network manager for dialling. The fixture stores
 * an endpoint and an account before each test; the test then changes the service's status or
 * answer, or the settings, and calls the link. Results are read from the return value or
 * exception, from the requests that a service recorded, and from the texts that the prompts
 * collected.
 */
#include "output/service/ServiceLink.h"
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"
#include "support/core/ScriptedPrompts.h"
#include "support/output/LoopbackService.h"
#include "support/platform/NetworkManagerMock.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace orvand {

using testing::HasSubstr;

class ServiceLinkTest : public testing::Test {
protected:
    ServiceLinkTest()
    {
        WriteSetting("ConnectToInternet", "HTTPSERVER", service.endpoint());
        WriteSetting("ConnectToInternet", "Username", "klinik");
        writeProtectedSetting("ConnectToInternet", "Password", "hemligt");
    }

    ScriptedPrompts prompts;
    LoopbackService service;
    const QString folder = scratchFolder();
};

TEST_F(ServiceLinkTest, SucceedsOnlyOnTheMarkerAndRemembersTheEndpointThatGaveIt)
{
    ServiceLink link(true);
    // A server that replies without the marker, as a hotel's login page does, counts as no
    // connection.
    service.answer = "Welcome to the hotel network";
    EXPECT_FALSE(link.ConnectToInternet());

    LoopbackService spare;
    // The configured service still gives the wrong answer and port 1 is expected to refuse, so
    // only the second entry of the list can make the next call succeed.
    WriteSetting("ConnectToInternet", "Endpoints", "localhost:1, " + spare.endpoint());
    EXPECT_TRUE(link.ConnectToInternet());
    EXPECT_EQ(ReadSetting("ConnectToInternet", "HTTPSERVER"), spare.endpoint());
    // Basic authentication sends user name, colon and password in Base64, so this matches only
    // when the protected password has been turned back into plain text.
    EXPECT_THAT(spare.requests.at(0).head.toStdString(), HasSubstr("Basic a2xpbmlrOmhlbWxpZ3Q="));
}

TEST_F(ServiceLinkTest, TheAccountGoesNeitherToAStrangerNorAcrossARedirect)
{
    LoopbackService other;
    // The line break inside the status carries a Location header into the reply, which makes it a
    // redirect to a second service with a valid certificate. Only the link's own refusal to follow
    // can keep that service's request list empty.
    service.status = "302 Found\r\nLocation: https://" + other.endpoint().toLatin1() + "/connect";
    // With false a failure stays silent, as the empty prompts below show; with true it is told to
    // the user.
    EXPECT_FALSE(ServiceLink(false).ConnectToInternet());
    EXPECT_TRUE(other.requests.isEmpty());
    EXPECT_TRUE(prompts.texts().isEmpty());

    LoopbackService stranger(LoopbackService::Certificate::Untrusted);
    WriteSetting("ConnectToInternet", "HTTPSERVER", stranger.endpoint());
    EXPECT_FALSE(ServiceLink(true).ConnectToInternet());
    // No recorded request means that the link gave up before it sent anything, the account
    // included.
    EXPECT_TRUE(stranger.requests.isEmpty());
    EXPECT_TRUE(prompts.shown("Det gick inte att ansluta till Internet!"));
}

TEST_F(ServiceLinkTest, AServerThatCannotBeReachedOrTrustedIsToldInSwedish)
{
    // Takes the connection and closes it before a word is said.
    QTcpServer hangsUp;
    ASSERT_TRUE(hangsUp.listen(QHostAddress::LocalHost));
    // The handler runs in this thread, so it depends on the link processing events while it waits
    // for an answer.
    QObject::connect(&hangsUp, &QTcpServer::newConnection, [&] { delete hangsUp.nextPendingConnection(); });
    LoopbackService stranger(LoopbackService::Certificate::Untrusted);
    const std::pair<QString, const char*> cases[] = {
        {"127.0.0.1:" + QString::number(freePort()), "vägrade förbindelsen"},
        {"127.0.0.1:" + QString::number(hangsUp.serverPort()), "stängde förbindelsen"},
        {stranger.endpoint(), "Ingen säker förbindelse kunde upprättas med 127.0.0.1: certifikatet är "
                              "självsignerat och inte betrott"},
    };
    static const QRegularExpression english(
        R"(\b(the|host|connection|refused|closed|remote|handshake|failed|certificate|error|self)\b)",
        QRegularExpression::CaseInsensitiveOption);
    for (const auto& [endpoint, reason] : cases) {
        WriteSetting("ConnectToInternet", "HTTPSERVER", endpoint);
        EXPECT_FALSE(ServiceLink(true).ConnectToInternet());
        // Stops here on an empty list, which constLast() must not be called on. The texts add up
        // over the cases, but each case expects another reason, so an earlier message cannot stand
        // in for a missing one.
        ASSERT_FALSE(prompts.texts().isEmpty()) << endpoint.toStdString();
        const QString told = prompts.texts().constLast();
        EXPECT_THAT(told.toStdString(), HasSubstr(reason));
        EXPECT_FALSE(told.contains(english)) << told.toStdString();
    }
}

TEST_F(ServiceLinkTest, GoesThroughAProxyWithItsUnprotectedPassword)
{
    const quint16 port = freePort();
    replaceFile(folder + "/proxy.conf", "Listen 127.0.0.1\nTimeout 60\nBasicAuth anna sesam\nPort " +
                                            QByteArray::number(port) + '\n');
    QProcess proxy;
    proxy.start(outsideProgram("tinyproxy"), {"-d", "-c", folder + "/proxy.conf"});
    // The proxy needs a moment before it listens, so the port is probed until a connection
    // succeeds.
    ASSERT_TRUE(eventually([&] {
        QTcpSocket probe;
        probe.connectToHost("127.0.0.1", port);
        return probe.waitForConnected();
    }));
    WriteSetting("Internet", "UseProxy", "1");
    WriteSetting("Internet", "ProxyServer", "127.0.0.1");
    WriteSetting("Internet", "ProxyPort", port);
    // The service itself would give the marker, so this failure shows that the request really went
    // to the proxy, which turns it away without a login.
    EXPECT_FALSE(ServiceLink(false).ConnectToInternet());

    WriteSetting("ProxySettings", "AuthRequired", "1");
    WriteSetting("ProxySettings", "Username", "anna");
    writeProtectedSetting("ProxySettings", "Password", "sesam");
    EXPECT_TRUE(ServiceLink(true).ConnectToInternet()) << prompts.lastText().toStdString();
    proxy.kill();
    proxy.waitForFinished();
}

TEST_F(ServiceLinkTest, DialsWhenThereIsNoPermanentConnection)
{
    NetworkManagerMock network;
    network.addProfile("Mobilt", "gsm");
    WriteSetting("Internet", "AlwaysConnectedToInternet", "0");
    // Without the marker a direct attempt fails. Only the dial-up's OnConnect puts it back, so the
    // success at the end proves that dialling came first.
    service.answer.clear();
    ServiceLink link(true);
    QObject::connect(&link.dialUp(), &TDialUp::OnConnect, [&] { service.answer = LoopbackService::marker; });

    WriteSetting("Internet", "RASConnection", "Borta");
    EXPECT_FALSE(link.ConnectToInternet());
    EXPECT_TRUE(prompts.shown("using the Borta connection!"));
    WriteSetting("Internet", "RASConnection", "Mobilt");
    EXPECT_TRUE(link.ConnectToInternet());
}

TEST_F(ServiceLinkTest, ExchangesLanguageFilesAndKeepsTheOldOneOnFailure)
{
    ServiceLink link(true);
    const QString file = folder + "/dk.lng";
    replaceFile(file, "old");
    WriteSetting("LanguageFile", "Language", "dk.lng");
    EXPECT_TRUE(link.PostLanguageFile(file));
    EXPECT_TRUE(service.requests.last().head.startsWith("POST /POST-dk.lngKUND=-VERSION="));
    EXPECT_EQ(service.requests.last().body, "old");

    service.status = "404 Not Found";
    // An error status must throw before the file is touched, so the old content is still there
    // afterwards.
    EXPECT_THROW(link.DownloadFile("/dk.lng£¤Malmö ?", file), Error);
    EXPECT_EQ(readFile(file), "old");
    service.status = "200 OK";
    service.answer = "new";
    link.DownloadFile("/dk.lng£¤Malmö ?", file);
    EXPECT_EQ(readFile(file), "new");
    // Characters outside ASCII go as percent-encoded UTF-8, so ö becomes %C3%B6. The question mark
    // is encoded too, since a bare one would start a query.
    EXPECT_TRUE(service.requests.last().head.startsWith("GET /dk.lng%C2%A3%C2%A4Malm%C3%B6%20%3F HTTP"));
}

TEST_F(ServiceLinkTest, SendsAMessageThatOpensslDeciphers)
{
    ServiceLink link(true);
    const auto send = [&] {
        return link.SendMailToUsers("Hej", "Åsa", "asa@example.org", {"ett", "två"}, {"a", "b"});
    };
    // This test has not stored a cipher key yet, and the message must then be refused rather than
    // sent unencrypted.
    EXPECT_FALSE(send());
    EXPECT_TRUE(prompts.shown("Det gick inte att kryptera meddelandet"));

    const QString key = "00112233445566778899aabbccddeeff";
    writeProtectedSetting("ConnectToInternet", "CipherKey", key);
    ASSERT_TRUE(send());
    // Blowfish lives in OpenSSL's legacy provider. Naming a provider stops the default one from
    // loading by itself, so both are named.
    const QByteArray plain =
        runTool("openssl", {"enc", "-d", "-bf-ecb", "-provider", "legacy", "-provider", "default", "-K", key},
                service.requests.last().body);
    // Each content line is closed by ¤$, the last one too, and the recipients are numbered from 0.
    EXPECT_EQ(fromAnsi(plain).trimmed(),
              "[Message]\r\nType=Mail\r\nTo0=a\r\nTo1=b\r\nSubject=Hej\r\nFromName=Åsa\r\n"
              "FromAdress=asa@example.org\r\nContent=ett¤$två¤$");
}

} // namespace orvand
