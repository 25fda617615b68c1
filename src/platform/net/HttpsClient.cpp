/*
 * Sends one HTTPS request at a time and waits for the answer in a local event loop, so that the
 * caller gets the body as a plain return value. Failures become exceptions with Swedish texts: a
 * failed handshake a TlsError, a broken connection or an oversized answer an Error naming the
 * host, and a status outside 2xx an Error with the server's own phrase. While the loop runs,
 * signal handlers note certificate faults and size in local variables, from which the text is made
 * afterwards.
 */
#include "platform/net/HttpsClient.h"

#include "platform/text/Ansi.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkReply>
#include <QSslSocket>

#include <memory>

namespace orvand {

namespace {

// Limits the time without any data moving, not the whole transfer: a slow answer that keeps
// arriving may take longer.
constexpr int silenceLimitMs = 20'000;
// In bytes: 256 << 20 is 268,435,456, and shifting back by 20 gives the 256 MB told to the user.
constexpr qint64 largestAnswer = 256 << 20;

// The scheme is fixed, so an endpoint cannot choose plain HTTP. Strict parsing makes malformed
// text invalid instead of mending it, and an endpoint that is empty or carries a user name is
// refused before anything is sent.
QUrl addressOf(const HttpsClient::Request& request)
{
    QUrl url("https://");
    url.setAuthority(request.endpoint, QUrl::StrictMode);
    url.setPath(QString::fromLatin1(request.path), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        throw Error("Ogiltig adress: " + request.endpoint);
    return url;
}

/// Why the certificate was refused. Qt's own texts for it are English.
QString certificateFault(const QList<QSslError>& errors, const QString& host)
{
    static const QHash<QSslError::SslError, QString> texts{
        {QSslError::HostNameMismatch, "certifikatet gäller inte för %1"},
        {QSslError::SelfSignedCertificate, "certifikatet är självsignerat och inte betrott"},
        {QSslError::SelfSignedCertificateInChain, "certifikatets kedja har ett självsignerat certifikat"},
        {QSslError::UnableToGetLocalIssuerCertificate, "certifikatets utfärdare är inte betrodd"},
        {QSslError::UnableToGetIssuerCertificate, "certifikatets utfärdare är inte betrodd"},
        {QSslError::UnableToVerifyFirstCertificate, "certifikatets utfärdare är inte betrodd"},
        {QSslError::CertificateUntrusted, "certifikatet är inte betrott"},
        {QSslError::CertificateExpired, "certifikatet har gått ut"},
        {QSslError::CertificateNotYetValid, "certifikatet gäller ännu inte"},
        {QSslError::CertificateRevoked, "certifikatet är återkallat"},
        {QSslError::CertificateSignatureFailed, "certifikatets signatur stämmer inte"},
        {QSslError::NoPeerCertificate, "servern visade inget certifikat"},
    };
    QStringList told;
    for (const QSslError& error : errors) {
        const QString text = texts.value(error.error(), "certifikatet godtogs inte").arg(host);
        // One bad chain can raise several errors, and three of the codes above share a text, so
        // each text is told once.
        if (!told.contains(text))
            told.append(text);
    }
    return told.join(", ");
}

/// What went wrong, in Swedish: Qt's texts for it are English, and a refused certificate is told by
/// the faults found in it.
QString faultOf(const QNetworkReply& reply, const QList<QSslError>& certificate, bool tooLarge)
{
    const QString host = reply.url().host();
    // Comes first because send() stops an oversized answer with abort(), which Qt reports as a
    // cancelled operation; the table would then tell of an interrupted connection.
    if (tooLarge)
        return QString("Svaret från %1 är större än %2 MB").arg(host).arg(largestAnswer >> 20);
    static const QHash<QNetworkReply::NetworkError, QString> texts{
        {QNetworkReply::ConnectionRefusedError, "%1 vägrade förbindelsen"},
        {QNetworkReply::RemoteHostClosedError, "%1 stängde förbindelsen"},
        {QNetworkReply::HostNotFoundError, "Datorn %1 hittades inte"},
        {QNetworkReply::TimeoutError, "%1 svarade inte i tid"},
        {QNetworkReply::OperationCanceledError, "Förbindelsen med %1 avbröts"},
        {QNetworkReply::SslHandshakeFailedError, "Ingen säker förbindelse kunde upprättas med %1"},
        {QNetworkReply::TemporaryNetworkFailureError, "Nätverket är tillfälligt nere"},
        {QNetworkReply::NetworkSessionFailedError, "Nätverket kan inte nås"},
        {QNetworkReply::ProxyConnectionRefusedError, "Proxyservern vägrade förbindelsen"},
        {QNetworkReply::ProxyConnectionClosedError, "Proxyservern stängde förbindelsen"},
        {QNetworkReply::ProxyNotFoundError, "Proxyservern hittades inte"},
        {QNetworkReply::ProxyTimeoutError, "Proxyservern svarade inte i tid"},
        {QNetworkReply::ProxyAuthenticationRequiredError, "Proxyservern godtog inte inloggningen"},
        {QNetworkReply::ProtocolFailure, "%1 svarade på ett sätt som inte kunde läsas"},
    };
    QString told = texts.value(reply.error(), "Förbindelsen med %1 misslyckades").arg(host);
    // The faults follow the general text after a colon, such as an expired certificate. Without
    // recorded faults the handshake text stands alone.
    if (reply.error() == QNetworkReply::SslHandshakeFailedError && !certificate.isEmpty())
        told += ": " + certificateFault(certificate, host);
    return told;
}

} // namespace

bool HttpsClient::isTlsAvailable()
{
    return QSslSocket::supportsSsl();
}

void HttpsClient::setAccount(const QString& user, const QString& password)
{
    // An empty user name clears the account, whatever the password, and send() then leaves the
    // header out. The name and password are encoded as ANSI before Base64, so the server must read
    // åäö in the same way.
    authorization_ = user.isEmpty() ? QByteArray() : "Basic " + toAnsi(user + ':' + password).toBase64();
}

// Blocks until the reply is finished, yet timers and other events are still handled meanwhile, so
// other code of the program can run before it returns.
QByteArray HttpsClient::send(const Request& request, const Progress& progress)
{
    QNetworkRequest message(addressOf(request));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    message.setSslConfiguration(tls);
    // A redirect is not followed, so the account is not sent on to another address. A 302 ends
    // below as an error with its status.
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    message.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    message.setTransferTimeout(silenceLimitMs);
    message.setRawHeader("Accept", "text/html, */*");
    message.setRawHeader("Accept-Charset", "ISO-8859-1");
    message.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    if (!authorization_.isEmpty())
        message.setRawHeader("Authorization", authorization_);
    // Qt refuses to post without a content type; this one claims nothing about the bytes.
    message.setRawHeader("Content-Type",
                         request.contentType.isEmpty() ? "application/octet-stream" : request.contentType);

    // A request without a body is a GET, one with a body a POST. The reply is declared before the
    // loop and so destroyed after it; the loop is the context of the connections, which are gone
    // by the time the reply is destroyed.
    const std::unique_ptr<QNetworkReply> reply(request.body ? network_.post(message, *request.body)
                                                            : network_.get(message));
    QEventLoop loop;
    QList<QSslError> certificate;
    bool tooLarge = false;
    // The errors are only noted. As nothing tells Qt to ignore them, the handshake still fails.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &loop,
                     [&](const QList<QSslError>& errors) { certificate = errors; });
    // Qt gives a total of -1 when the length is unknown, which the caller sees as 0. Calls with
    // nothing done yet are not passed on. The abort finishes the reply, and that ends the loop.
    const auto report = [&](qint64 done, qint64 total) {
        if (done > largestAnswer) {
            tooLarge = true;
            reply->abort();
        } else if (done > 0)
            progress(done, std::max<qint64>(total, 0));
    };
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, report);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, report);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would never end. User
    // input is held back so that clicks and keys cannot start something else during the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Tested first, so that callers can tell a TLS failure from other faults by its type.
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        throw TlsError(faultOf(*reply, certificate, tooLarge));
    // A status that is not one of success is told below, with the server's own words for it; one of
    // success whose answer broke off is the connection's fault.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means that no HTTP answer came. A 404 also sets a Qt error but passes on to the
    // next test, which tells the status; a 200 cut short stops here, as does an oversized answer
    // of any status.
    if (reply->error() != QNetworkReply::NoError && (status / 100 == 2 || status == 0 || tooLarge))
        throw Error(faultOf(*reply, certificate, tooLarge));
    if (status / 100 != 2)
        throw Error(QStringLiteral("Servern svarade HTTP %1 %2")
                        .arg(status)
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    // Reached only with a 2xx status and no error, so the body is whole; it may be empty.
    return reply->readAll();
}

} // namespace orvand
