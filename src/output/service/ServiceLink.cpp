/*
 * Finds a service endpoint that answers with the expected marker and sends requests to it, showing
 * progress in a window meanwhile. ConnectToInternet() tries the configured endpoints in turn,
 * dials if that is allowed and needed, and remembers the one that answered. Requests and posts go
 * through send(), which applies the account and proxy settings first and hides the window
 * afterwards. The posts count as accepted only if the answer holds the marker. ReportError() is
 * the gate for messages about failures, and stays silent when the host has switched them off.
 */
#include "output/service/ServiceLink.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "core/update/SuiteCipher.h"
#include "platform/files/Files.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Ansi.h"

#include <QLibraryInfo>
#include <QScopeGuard>

namespace orvand {

namespace {

/// The service puts this, of all texts, in every answer to a request that it accepts.
constexpr auto successMarker = "Authentication is required!";
/// The secret that goes with the service's user.
const QString passwordSection = "ConnectToInternet";
const QString notSent = "Det gick inte att skicka data till Ulvenor";

/// The one that answered last, then the installation's own.
QStringList configuredEndpoints()
{
    QStringList endpoints;
    const QString listed = settings::lastServiceEndpoint.text() + ',' + settings::serviceEndpoints.text();
    for (const QString& endpoint : listed.split(','))
        endpoints << endpoint.trimmed();
    // Without a remembered endpoint the joined text starts with a comma, which gives an empty
    // entry. Duplicates keep their first place: with "b" remembered and "a, b, c" configured, the
    // result is b, a, c.
    endpoints.removeAll(QString());
    endpoints.removeDuplicates();
    return endpoints;
}

QNetworkProxy configuredProxy()
{
    // NoProxy asks for a direct connection, whereas a default-constructed proxy would fall back on
    // the one set for the whole application.
    if (!settings::useProxy.isOn())
        return QNetworkProxy::NoProxy;
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings::proxyServer.text(),
                        static_cast<quint16>(settings::proxyPort.number()));
    if (settings::proxyNeedsLogIn.isOn()) {
        proxy.setUser(settings::proxyUser.text());
        proxy.setPassword(readProtectedSetting("ProxySettings", "Password"));
    }
    return proxy;
}

QByteArray encodedPath(const QString& path)
{
    // Slashes and equals signs stay as they are because they structure the path; "a b=1" becomes
    // "/a%20b=1".
    return QUrl::toPercentEncoding(path.startsWith('/') ? path : '/' + path, "/=");
}

} // namespace

ServiceLink::ServiceLink(bool showErrors) : showErrors_(showErrors)
{
    // The entry name is read when the signal arrives, so the message names the connection then
    // being dialled, not the one set at construction.
    const auto report = [this](DialResult, const QString& message) {
        ReportError(TranslateText("An error occurred while connecting to the Internet using the ") +
                    dialUp_.Entry + TranslateText(" connection!") + "\r\r" + message);
    };
    QObject::connect(&dialUp_, &TDialUp::OnNotConnected, report);
    QObject::connect(&dialUp_, &TDialUp::OnError, report);
}

void ServiceLink::InitializeAll(const QString& programFolder)
{
    // The TLS library is looked for only when an endpoint is configured and the warning has not
    // been dismissed.
    if (configuredEndpoints().isEmpty() || settings::tlsWarningDismissed.isOn() ||
        HttpsClient::isTlsAvailable())
        return;
    const QString question =
        TranslateText("Det gick inte att hitta filen libssl.so.3 i katalogen ") +
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "!\r\r" +
        TranslateText("Det gick inte heller att hitta filen libssl.so.3 i katalogen ") + programFolder +
        "!\r\r" +
        TranslateText(
            "Detta betyder att programmet på denna dator inte kommer att kunna ansluta till Internet, "
            "för att ladda ner den senaste versionen av programmet!") +
        "\r\r" + TranslateText("Visa detta meddelande igen?");
    // Answering No to showing the message again stores the dismissal, which makes the check above
    // return early from then on.
    if (AskYesNoRaw(question) == Answer::No)
        settings::tlsWarningDismissed.write("1");
}

bool ServiceLink::ConnectToInternet()
{
    if (connected_)
        return true;
    if (configuredEndpoints().isEmpty())
        return false;
    try {
        connected_ = findEndpoint();
        // Dialling is the second resort: it is tried only after no endpoint answered directly, and
        // not at all on a machine marked as always connected.
        if (!connected_ && !settings::alwaysConnected.isOn()) {
            dialUp_.Entry = settings::dialUpEntry.text();
            if (dialUp_.Dial() != DialResult::Success)
                return false;
            // The first request on a new line often goes out before its routes are in place.
            connected_ = findEndpoint() || findEndpoint();
        }
        // The text is empty when the failures were TLS errors alone, since TryConnect() has
        // already reported those.
        if (!connected_ && !lastFailure_.isEmpty())
            ReportError(TranslateText("Det gick inte att ansluta till Internet!") + "\r\r" + lastFailure_);
    } catch (const std::exception& error) {
        ReportError("Error in ConnectToInternet; " + errorText(error));
    }
    return connected_;
}

bool ServiceLink::findEndpoint()
{
    // Cleared for each round, so that a message shown later does not quote a failure from an
    // earlier one. Within a round the last failing endpoint's text remains.
    lastFailure_.clear();
    for (const QString& endpoint : configuredEndpoints()) {
        if (TryConnect(endpoint)) {
            endpoint_ = endpoint;
            // configuredEndpoints() puts this one first the next time. The list being walked was
            // built beforehand, so the write does not disturb the loop.
            settings::lastServiceEndpoint.write(endpoint);
            return true;
        }
    }
    return false;
}

bool ServiceLink::TryConnect(const QString& endpoint)
{
    try {
        return send({endpoint, "/connect", "text/html"}).contains(successMarker);
    } catch (const TlsError& error) {
        // Told at once, even if another endpoint works: somebody may be listening in.
        ReportError(failureText("Det gick inte att ansluta till Internet!", error));
    } catch (const Error& error) {
        // Kept rather than shown, because the next endpoint may still answer.
        lastFailure_ = error.message();
    }
    return false;
}

void ServiceLink::DisconnectFromInternet()
{
    // endpoint_ is kept, so currentEndpoint() still prefers the one that answered last.
    connected_ = false;
    client_.disconnect();
}

bool ServiceLink::HasDialUpEntries()
{
    try {
        return dialUp_.GetEntries() == DialResult::Success;
    } catch (const Error&) {
        return false;
    }
}

bool ServiceLink::PostLanguageFile(const QString& fileName)
{
    const QString language = settings::languageFile.text();
    // The Danish file gets an extra hyphen: "dk.lng" gives a path starting "/POST-dk.lngKUND=",
    // while "xx.lng" gives "/POSTxx.lngKUND=".
    const QString lead = language == "dk.lng" ? "/POST-" : "/POST";
    return post(encodedPath(lead + language + "KUND=-VERSION=" + TranslateText("LangFileVersion")),
                readFile(fileName));
}

void ServiceLink::DownloadFile(const QString& path, const QString& localFileName)
{
    // The answer is fetched in full before replaceFile() is entered, so a request that throws
    // leaves the local file untouched. No earlier ConnectToInternet() is required, as
    // currentEndpoint() falls back on the first configured endpoint.
    replaceFile(localFileName, send({currentEndpoint(), encodedPath(path), "text/html"}));
}

bool ServiceLink::SendMailToUsers(const QString& subject, const QString& senderName,
                                  const QString& senderAddress, const QStringList& content,
                                  const QStringList& recipients)
{
    if (!ConnectToInternet())
        return false;
    IniFile message;
    message.setValue("Message", "Type", "Mail");
    for (qsizetype i = 0; i < recipients.size(); ++i)
        message.setValue("Message", "To" + QString::number(i), recipients[i]);
    message.setValue("Message", "Subject", subject);
    message.setValue("Message", "FromName", senderName);
    message.setValue("Message", "FromAdress", senderAddress);
    // The added empty string ends the text with a separator too: the lines A and B become
    // "A¤$B¤$".
    message.setValue("Message", "Content", (content + QStringList{""}).join("¤$"));

    // SendSMSData() turns an Error into false, so the link is dropped after a failed message as
    // well.
    const bool sent = SendSMSData(message.toBytes(), "/POSTSMSDATA");
    DisconnectFromInternet();
    return sent;
}

bool ServiceLink::SendSMSData(const QByteArray& message, const QByteArray& path)
{
    QByteArray enciphered;
    // Enciphering has a try block of its own so that the user can tell a message that was never
    // sent from one that failed on the way.
    try {
        enciphered = SuiteCipher().encrypt(message);
    } catch (const Error& error) {
        ReportError(TranslateText("Det gick inte att kryptera meddelandet till Ulvenor: ") + error.message());
        return false;
    }
    try {
        return post(path, enciphered);
    } catch (const Error& error) {
        ReportError(failureText(notSent, error));
        return false;
    }
}

bool ServiceLink::post(const QByteArray& path, const QByteArray& body)
{
    const QByteArray answer = send({currentEndpoint(), path, {}, body});
    const bool accepted = answer.contains(successMarker);
    if (!accepted)
        ReportError(TranslateText(notSent) + "\r\r" + fromAnsi(answer.left(1000)));
    return accepted;
}

QByteArray ServiceLink::send(const HttpsClient::Request& request)
{
    // Applied before each request, so a change of account or proxy takes effect without a new
    // link.
    SetHTTPParams();
    // The guard also runs when the request throws; otherwise the window would stay on screen.
    const auto hideWindow = qScopeGuard([this] { window_.endTransfer(); });
    return client_.send(request, [this](qint64 done, qint64 total) { window_.showTransfer(done, total); });
}

void ServiceLink::SetHTTPParams()
{
    client_.setAccount(settings::serviceUser.text(), readProtectedSetting(passwordSection, "Password"));
    client_.setProxy(configuredProxy());
}

QString ServiceLink::currentEndpoint() const
{
    // value(0) gives an empty string for an empty list, which leads to the error below.
    const QString endpoint = endpoint_.isEmpty() ? configuredEndpoints().value(0) : endpoint_;
    if (endpoint.isEmpty())
        throw Error(TranslateText("Ingen server är angiven."));
    return endpoint;
}

void ServiceLink::ReportError(const QString& text) const
{
    if (showErrors_)
        ShowMessageText(text);
}

} // namespace orvand
