#include "platform/files/SystemErrors.h"

#include <QHash>
#include <QProcess>

#include <cerrno>

namespace orvand {

namespace {

// The errors that files, folders, programs and sockets meet. Qt's own catalogue has four of them; those
// read as there.
const QHash<int, QString>& texts()
{
    static const QHash<int, QString> table{
        {EPERM, "Åtgärden är inte tillåten"},
        {ENOENT, "Ingen sådan fil eller katalog"},
        {ESRCH, "Processen finns inte"},
        {EINTR, "Avbrutet systemanrop"},
        {EIO, "In- eller utmatningsfel"},
        {ENXIO, "Enheten eller adressen finns inte"},
        {E2BIG, "Argumentlistan är för lång"},
        {ENOEXEC, "Programfilen har fel format"},
        {EBADF, "Felaktig filidentifierare"},
        {ECHILD, "Processen har inga barnprocesser"},
        {EAGAIN, "Resursen är tillfälligt otillgänglig"},
        {ENOMEM, "Minnet räcker inte"},
        {EACCES, "Åtkomst nekad"},
        {EFAULT, "Felaktig adress"},
        {EBUSY, "Enheten eller resursen är upptagen"},
        {EEXIST, "Filen finns redan"},
        {EXDEV, "Länken går mellan två enheter"},
        {ENODEV, "Enheten finns inte"},
        {ENOTDIR, "Inte en katalog"},
        {EISDIR, "Är en katalog"},
        {EINVAL, "Ogiltigt argument"},
        {ENFILE, "För många öppna filer i systemet"},
        {EMFILE, "För många öppna filer"},
        {ETXTBSY, "Programfilen är upptagen"},
        {EFBIG, "Filen är för stor"},
        {ENOSPC, "Inget ledigt utrymme på enheten"},
        {ESPIPE, "Otillåten sökning"},
        {EROFS, "Skrivskyddat filsystem"},
        {EMLINK, "För många länkar"},
        {EPIPE, "Brutet rör"},
        {ERANGE, "Talet är för stort"},
        {EDEADLK, "Resurslåset skulle ge ett dödläge"},
        {ENAMETOOLONG, "Filnamnet är för långt"},
        {ENOLCK, "Inga lås finns att få"},
        {ENOSYS, "Funktionen finns inte"},
        {ENOTEMPTY, "Katalogen är inte tom"},
        {ELOOP, "För många nivåer av symboliska länkar"},
        {ENODATA, "Inga data finns"},
        {ETIME, "Timern löpte ut"},
        {EOVERFLOW, "Värdet är för stort för datatypen"},
        {EILSEQ, "Ogiltig eller ofullständig teckenföljd"},
        {ENOTSOCK, "Inte ett uttag"},
        {EMSGSIZE, "Meddelandet är för långt"},
        {EOPNOTSUPP, "Åtgärden stöds inte"},
        {EADDRINUSE, "Adressen används redan"},
        {EADDRNOTAVAIL, "Adressen kan inte tilldelas"},
        {ENETDOWN, "Nätverket är nere"},
        {ENETUNREACH, "Nätverket kan inte nås"},
        {ECONNABORTED, "Programvaran orsakade att förbindelsen avbröts"},
        {ECONNRESET, "Förbindelsen återställdes av motparten"},
        {ENOBUFS, "Buffertutrymmet räcker inte"},
        {ENOTCONN, "Uttaget är inte anslutet"},
        {ETIMEDOUT, "Tidsgränsen för förbindelsen överskreds"},
        {ECONNREFUSED, "Förbindelsen vägrades"},
        {EHOSTDOWN, "Värddatorn är nere"},
        {EHOSTUNREACH, "Värddatorn kan inte nås"},
        {ESTALE, "Föråldrad filreferens"},
        {EDQUOT, "Diskkvoten är överskriden"},
        {ECANCELED, "Åtgärden avbröts"},
        {ENOMEDIUM, "Inget medium funnet"},
    };
    return table;
}

constexpr int kLastCode = 133;

} // namespace

QString systemErrorText(int code)
{
    return texts().value(code, QString("Okänt systemfel %1").arg(code));
}

QString systemErrorText(const QString& qtText)
{
    // Qt keeps only the text, made by qt_error_string() in this same process; the code is found again
    // by making each code's text.
    for (int code = 1; code <= kLastCode; ++code) {
        if (qt_error_string(code) == qtText)
            return systemErrorText(code);
    }
    return qtText;
}

QString systemErrorWithin(const QString& message)
{
    // The longest text that the message carries, so that one errno's text inside another's is not
    // taken for it.
    int found = 0;
    qsizetype longest = 0;
    for (int code = 1; code <= kLastCode; ++code) {
        const QString text = qt_error_string(code);
        if (text.size() > longest && message.contains(text, Qt::CaseInsensitive)) {
            found = code;
            longest = text.size();
        }
    }
    return found ? systemErrorText(found) : QString();
}

QString startFailureText(const QProcess& process)
{
    // Qt puts the errno's text after a heading of its own, such as the call that failed.
    const QString told = process.errorString();
    const QString reason = systemErrorText(told.section(": ", -1));
    return QString("%1 kunde inte startas: %2").arg(process.program(), reason);
}

} // namespace orvand
