/*
 * Opens a draft in the desktop's mail client by running xdg-email with a mailto address and the
 * attachments. Execute checks for a client, builds the arguments and starts the launcher, then
 * returns while it runs. The launcher becomes a child of the sender, which is how the destructor
 * finds those still running.
 */
#include "output/mail/TMailSender.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/files/SystemErrors.h"

#include <QProcess>
#include <QUrl>

namespace orvand {
namespace {

bool hasMailClient()
{
    if (!qEnvironmentVariableIsEmpty("MAILER"))
        return true;
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    // A query that cannot start or does not finish in time counts as no client, just like an empty
    // answer.
    return query.waitForFinished() && !query.readAllStandardOutput().trimmed().isEmpty();
}

QString encoded(const QString& text)
{
    // Only unreserved characters and @ stay as they are: "a&b c" becomes "a%26b%20c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "@"));
}

QString encodedAddresses(QStringList addresses)
{
    for (QString& address : addresses)
        address = encoded(address);
    // Joined after the encoding, so these commas separate addresses while one inside an address
    // has become %2C.
    return addresses.join(',');
}

/// Encoded here, so that an address cannot pass for an option or add fields of its own.
QString mailtoAddress(const Mail& mail)
{
    QString address = "mailto:" + encodedAddresses(mail.ToEmail) + "?subject=" + encoded(mail.Subject) +
                      "&body=" + encoded(mail.TextToSend.join("\r\n"));
    if (!mail.ToCCEmail.isEmpty())
        address += "&cc=" + encodedAddresses(mail.ToCCEmail);
    if (!mail.ToBCCEmail.isEmpty())
        address += "&bcc=" + encodedAddresses(mail.ToBCCEmail);
    return address;
}

} // namespace

TMailSender::~TMailSender()
{
    // Only the launcher ends here; the client that it started stays open with the user's draft.
    for (QProcess* launcher : findChildren<QProcess*>()) {
        // Disconnected before the kill, so that the finished handler cannot run and show an error
        // for it.
        launcher->disconnect();
        launcher->kill();
        launcher->waitForFinished();
    }
}

void TMailSender::requireClient()
{
    if (!hasMailClient())
        throw Error(TranslateText("Det finns inget e-postprogram på den här datorn. Installera ett och välj "
                                  "det som standardprogram för e-post."));
}

void TMailSender::Execute(const Mail& mail)
{
    requireClient();
    QStringList arguments{"--utf8"};
    for (const QString& file : mail.FileNames)
        arguments << "--attach" << file;
    arguments << mailtoAddress(mail);

    auto launcher = std::make_unique<QProcess>();
    launcher->setProcessChannelMode(QProcess::ForwardedChannels);
    launcher->start("xdg-email", arguments);
    if (!launcher->waitForStarted())
        throw Error(startFailureText(*launcher));
    // Until here the unique_ptr deletes a launcher that failed to start. From here the Qt parent
    // owns it, so the pointer must be released to avoid a second delete.
    launcher->setParent(this);
    QProcess* running = launcher.release();
    connect(running, &QProcess::finished, this, [running](int code) {
        running->deleteLater();
        if (code != 0)
            ShowError(QString("Error sending mail (%1).").arg(code));
    });
}

} // namespace orvand
