/*
 * Talks to the update server over one TCP socket: a command goes out as text, and the answers are
 * gathered from the stream until a whole reply can be taken. newestVersion and download send a
 * command and read replies with receive, which calls waitForSocket whenever none is complete.
 * Error texts from the replies pile up in one string, which Failed carries to the caller.
 */
#include "output/update/UpdateConnection.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/session/Workstation.h"
#include "platform/text/Ansi.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>

using namespace std::chrono_literals;

namespace orvand {

namespace {
using Kind = UpdateReply::Kind;
constexpr auto shortWait = 5s;
constexpr auto longWait = 30s;
} // namespace

UpdateConnection::UpdateConnection(const QString& address, quint16 port, int programId)
    : programId_(programId)
{
    socket_.setProxy(QNetworkProxy::NoProxy);
    socket_.connectToHost(address, port);
    // The connection attempt may pass through several states, and each change wakes the wait, so
    // the state is tested again until it is connected. A failed attempt makes waitForSocket throw.
    while (socket_.state() != QAbstractSocket::ConnectedState)
        waitForSocket(shortWait);
}

QString UpdateConnection::newestVersion(const QString& fileName, const std::function<void()>& whileFetching)
{
    send("GETNEWVERSION", fileName);
    UpdateReply reply = receive(shortWait);
    if (reply.kind == Kind::Fetching)
        whileFetching();
    while (reply.kind == Kind::Fetching)
        reply = receive(longWait);
    // The server may ask for the question to be repeated once; a second such answer counts as a
    // failure.
    if (reply.kind == Kind::AskAgain) {
        send("GETNEWVERSION", fileName);
        reply = receive(shortWait);
    }
    if (reply.kind != Kind::Version)
        throw Failed(errorTexts_);
    return fromAnsi(reply.content);
}

QByteArray UpdateConnection::download(const QString& fileName)
{
    send("GETNEWCLIENT", fileName);
    UpdateReply reply = receive(longWait);
    // Version replies that arrive ahead of the file are passed over.
    while (reply.kind == Kind::Version)
        reply = receive(longWait);
    if (reply.kind != Kind::File)
        throw Failed(errorTexts_);
    return reply.content;
}

void UpdateConnection::send(const QString& command, const QString& fileName)
{
    // For a.exe on a computer named PC1 with programId 7, this sends
    // ¤GETNEWVERSION:a.exe:PC1:7:GETNEWVERSION¤.
    socket_.write(toAnsi(QStringLiteral("¤%1:%2:%3:%4:%1¤")
                             .arg(command, fileName, GetClientComputerName(), QString::number(programId_))));
}

UpdateReply UpdateConnection::receive(std::chrono::seconds patience)
{
    // The wait comes after the attempt, so a reply that arrived together with the one before it is
    // taken without waiting.
    for (;; waitForSocket(patience)) {
        if (socket_.bytesAvailable() > 0)
            replies_.append(socket_.readAll());
        const auto reply = replies_.take();
        if (!reply)
            continue;
        if (reply->kind == Kind::UnknownError)
            ShowMessageText(TranslateText("Uppdateringsservern svarade:") + ' ' + fromAnsi(reply->content));
        else if (reply->kind != Kind::Version && reply->kind != Kind::File)
            errorTexts_ += fromAnsi(reply->content) + '\r';
        return *reply;
    }
}

void UpdateConnection::waitForSocket(std::chrono::seconds patience)
{
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        throw Failed(errorTexts_);

    constexpr int silent = 1;
    QEventLoop loop;
    QTimer::singleShot(patience, &loop, [&] { loop.exit(silent); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket_, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    // Arriving data or a change of state ends the loop, and the next call starts a new timer, so
    // the limit is on silence and not on the whole transfer. User input is held back, so no click
    // is handled in the middle of an exchange.
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) == silent)
        throw TimedOut(
            TranslateText("Uppdateringsservern svarade inte inom %1 sekunder.").arg(patience.count()));
}

} // namespace orvand
