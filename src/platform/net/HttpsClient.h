#pragma once
// Blocking HTTPS requests with basic authentication. The account travels only over verified TLS, and
// redirects are refused. Windows keep painting during a request, but take no input.

#include "platform/Error.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

#include <functional>
#include <optional>

namespace orvand {

/// The server's certificate was refused, or no secure connection could be agreed.
class TlsError : public Error {
    using Error::Error;
};

class HttpsClient {
public:
    struct Request {
        QString endpoint; ///< host name or address, with ":port" unless it is 443
        QByteArray path;  ///< percent-encoded
        QByteArray contentType;
        std::optional<QByteArray> body; ///< makes the request a POST
    };
    /// `total` is 0 while the size is unknown.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    static bool isTlsAvailable();

    void setAccount(const QString& user, const QString& password);
    void setProxy(const QNetworkProxy& proxy) { network_.setProxy(proxy); }

    /// The answer's body. Throws unless the status is one of success.
    QByteArray send(const Request& request, const Progress& progress);
    void disconnect() { network_.clearConnectionCache(); }

private:
    QNetworkAccessManager network_;
    QByteArray authorization_;
};

} // namespace orvand
