#pragma once
// The HTTPS link to the maker's service: a reachability test, the exchange of language files, and
// enciphered messages. It goes through a proxy or dials when the settings say so. While no endpoint
// is configured it contacts nobody. Failures are shown only when the host's switch allows it.

#include "output/service/TfrmHTTP.h"
#include "platform/dialup/TDialUp.h"
#include "platform/net/HttpsClient.h"

namespace orvand {

class ServiceLink {
public:
    explicit ServiceLink(bool showErrors);

    /// Warns about a missing TLS library, if a service is configured.
    static void InitializeAll(const QString& programFolder);

    /// True once the service has answered with its marker; it is not asked again until the link is
    /// dropped.
    bool ConnectToInternet();
    void DisconnectFromInternet();

    /// Afterwards the entries are in dialUp().
    bool HasDialUpEntries();
    TDialUp& dialUp() { return dialUp_; }
    TfrmHTTP& window() { return window_; }

    /// Transport failures throw.
    bool PostLanguageFile(const QString& fileName);
    /// Replaces the local file only when the whole answer has arrived. Failures throw.
    void DownloadFile(const QString& path, const QString& localFileName);
    bool SendMailToUsers(const QString& subject, const QString& senderName, const QString& senderAddress,
                         const QStringList& content, const QStringList& recipients);

private:
    void SetHTTPParams();
    bool TryConnect(const QString& endpoint);
    bool findEndpoint();
    bool SendSMSData(const QByteArray& message, const QByteArray& path);
    QByteArray send(const HttpsClient::Request& request);
    bool post(const QByteArray& path, const QByteArray& body);
    QString currentEndpoint() const;
    void ReportError(const QString& text) const;

    bool showErrors_;
    HttpsClient client_;
    TDialUp dialUp_;
    TfrmHTTP window_;
    QString endpoint_;
    QString lastFailure_;
    bool connected_ = false;
};

} // namespace orvand
