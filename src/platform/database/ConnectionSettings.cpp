#include "platform/database/ConnectionSettings.h"

#include <QRegularExpression>

namespace orvand {
namespace {

QString quoted(QString value)
{
    return '\'' + value.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

} // namespace

ConnectionSettings ConnectionSettings::fromString(const QString& connectionString)
{
    static const QRegularExpression pair(R"((\w+)\s*=\s*(?:'((?:\\.|[^'\\])*)'|(\S*)))");
    static const QRegularExpression escape(R"(\\(.))");

    QHash<QString, QString> values;
    for (const QRegularExpressionMatch& match : pair.globalMatch(connectionString))
        values[match.captured(1)] = QString(match.captured(2) + match.captured(3)).replace(escape, "\\1");
    return {values["host"], values.value("port", "5432").toInt(), values["dbname"], values["user"],
            values["password"]};
}

QString ConnectionSettings::toString() const
{
    return toStringWithoutPassword() + (password.isEmpty() ? QString() : " password=" + quoted(password));
}

QString ConnectionSettings::toStringWithoutPassword() const
{
    return QString("host=%1 port=%2 dbname=%3 user=%4")
        .arg(quoted(host), QString::number(port), quoted(database), quoted(user));
}

} // namespace orvand
