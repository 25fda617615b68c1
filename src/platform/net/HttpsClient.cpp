#include "platform/net/HttpsClient.h"

#include "platform/text/Ansi.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QSslSocket>

#include <memory>

namespace orvand {

namespace {

constexpr int silenceLimitMs = 20'000;
constexpr qint64 largestAnswer = 256 << 20;

QUrl addressOf(const HttpsClient::Request& request)
{
    QUrl url("https://");
    url.setAuthority(request.endpoint, QUrl::StrictMode);
    url.setPath(QString::fromLatin1(request.path), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        throw Error("Ogiltig adress: " + request.endpoint);
    return url;
}

} // namespace

bool HttpsClient::isTlsAvailable()
{
    return QSslSocket::supportsSsl();
}

void HttpsClient::setAccount(const QString& user, const QString& password)
{
    authorization_ = user.isEmpty() ? QByteArray() : "Basic " + toAnsi(user + ':' + password).toBase64();
}

QByteArray HttpsClient::send(const Request& request, const Progress& progress)
{
    QNetworkRequest message(addressOf(request));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    message.setSslConfiguration(tls);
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

    const std::unique_ptr<QNetworkReply> reply(request.body ? network_.post(message, *request.body)
                                                            : network_.get(message));
    QEventLoop loop;
    const auto report = [&](qint64 done, qint64 total) {
        if (done > largestAnswer)
            reply->abort();
        else if (done > 0)
            progress(done, std::max<qint64>(total, 0));
    };
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, report);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, report);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        throw TlsError(reply->errorString());
    if (reply->error() != QNetworkReply::NoError)
        throw Error(reply->errorString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status / 100 != 2)
        throw Error(QStringLiteral("HTTP %1 %2")
                        .arg(status)
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    return reply->readAll();
}

} // namespace orvand
