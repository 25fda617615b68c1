/*
 * Turns connection settings into a string of key=value pairs and back, and derives from the host,
 * the CA file and the plain flag how the connection is protected. What quoted() escapes, the
 * pattern in fromString() must be able to read, so the two have to change together.
 */
#include "platform/database/ConnectionSettings.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace orvand {
namespace {

QString quoted(QString value)
{
    // Backslashes come first: done last, the one just put before a quote would be doubled too. The
    // value a'b\c becomes 'a\'b\\c'.
    return '\'' + value.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

// Only what the site has chosen is written, so that a string without it means the strict default.
constexpr auto kPlainMode = "prefer";

} // namespace

ConnectionSettings::Tls ConnectionSettings::tls() const
{
    if (host.isEmpty() || host.startsWith('/'))
        return Tls::None;
    if (allowPlain || (caFile.isEmpty() && isOnThisComputer()))
        return Tls::Offered;
    return Tls::Verified;
}

bool ConnectionSettings::isOnThisComputer() const
{
    return host.isEmpty() || host.startsWith('/') || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

ConnectionSettings ConnectionSettings::fromString(const QString& connectionString)
{
    static const QRegularExpression pair(R"((\w+)\s*=\s*(?:'((?:\\.|[^'\\])*)'|(\S*)))");
    static const QRegularExpression escape(R"(\\(.))");

    QHash<QString, QString> values;
    // Only one of the two forms can match, so joining both captures gives the value. A key that
    // comes twice keeps its last value.
    for (const QRegularExpressionMatch& match : pair.globalMatch(connectionString))
        values[match.captured(1)] = QString(match.captured(2) + match.captured(3)).replace(escape, "\\1");
    return {values["host"],
            values.value("port", "5432").toInt(),
            values["dbname"],
            values["user"],
            values["password"],
            values["sslrootcert"],
            values["sslmode"] == kPlainMode};
}

QString ConnectionSettings::toString() const
{
    return toStringWithoutPassword() + (password.isEmpty() ? QString() : " password=" + quoted(password));
}

QString ConnectionSettings::toStringWithoutPassword() const
{
    // One arg() call fills all four places in a single pass, so a %1 within a value stays as it
    // is.
    QString text = QString("host=%1 port=%2 dbname=%3 user=%4")
                       .arg(quoted(host), QString::number(port), quoted(database), quoted(user));
    if (!caFile.isEmpty())
        text += " sslrootcert=" + quoted(caFile);
    if (allowPlain)
        text += QString(" sslmode=") + kPlainMode;
    return text;
}

} // namespace orvand
