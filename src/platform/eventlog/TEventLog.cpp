/*
 * Writes syslog entries as datagrams to a local socket. InitLogging must connect before anything
 * is sent; until then the logging methods return without effect. They share report, which reads
 * the source name anew for each entry, so a changed name applies from the next one.
 */
#include "platform/eventlog/TEventLog.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace orvand {

namespace {

constexpr quint32 infoEvent = 0x40020001;
constexpr quint32 warningEvent = 0x80020003;
constexpr quint32 errorEvent = 0xC0020002;
// Counted in UTF-16 units before encoding, so an entry can take more bytes than this.
constexpr qsizetype longestMessage = 4000;

} // namespace

TEventLog::TEventLog(const QString& appName)
{
    setAppName(appName);
}

TEventLog::~TEventLog()
{
    disconnect();
}

void TEventLog::setAppName(const QString& name)
{
    appName_ = name.isEmpty() ? "Ulvenor" : name;
}

QString TEventLog::socketPath()
{
#ifdef ORVAND_TEST_SYSLOG
    // Tests read the entries from a socket of their own. A clinic's program must not send what it logs
    // wherever a variable says.
    if (const QString chosen = qEnvironmentVariable("ORVAND_SYSLOG_SOCKET"); !chosen.isEmpty())
        return chosen;
#endif
    return QStringLiteral("/dev/log");
}

// The socket is used directly because openlog() would rename the host's own entries too.
void TEventLog::InitLogging()
{
    // A repeated call drops the old connection first, so no descriptor is leaked.
    disconnect();
    sockaddr_un address{.sun_family = AF_UNIX};
    qstrncpy(address.sun_path, QFile::encodeName(socketPath()), sizeof address.sun_path);
    // Non-blocking, so a full log loses an entry instead of stalling the program.
    socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ < 0 || ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Closing before the throw makes Enabled() false after a failed connection.
        disconnect();
        throw ENTLogError("Unable to register event source.");
    }
}

void TEventLog::LogInfo(const QString& message, int category) const
{
    report(LOG_INFO, infoEvent, message, category);
}

void TEventLog::LogWarning(const QString& message, int category) const
{
    report(LOG_WARNING, warningEvent, message, category);
}

void TEventLog::LogError(const QString& message, int category) const
{
    report(LOG_ERR, errorEvent, message, category);
}

void TEventLog::report(int severity, quint32 eventId, const QString& message, int category) const
{
    if (!Enabled())
        return;
    // Facility and severity share one number: LOG_USER (8) with LOG_WARNING (4) gives "<12>".
    // simplified() turns line breaks into spaces, which keeps an entry on one line.
    const QByteArray entry =
        QString::asprintf("<%d>%s[%d]: [event=0x%08X category=%d] %s", LOG_USER | severity,
                          qUtf8Printable(appName_), int(::getpid()), eventId, category,
                          qUtf8Printable(message.simplified().left(longestMessage)))
            .toUtf8();
    ::send(socket_, entry.constData(), entry.size(), MSG_NOSIGNAL);
}

void TEventLog::disconnect()
{
    if (socket_ >= 0)
        ::close(socket_);
    // The reset lets the destructor call this again without closing a descriptor number that may
    // since belong to something else.
    socket_ = -1;
}

} // namespace orvand
