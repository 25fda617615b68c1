#include "core/util/Texts.h"

#include <QFontMetrics>

namespace orvand {

QString TextBefore(const QString& text, const QString& part)
{
    return text.left(std::max<qsizetype>(text.indexOf(part), 0));
}

QString GetField(const QString& text, int index, QChar separator)
{
    const QStringList fields = text.split(separator);
    return fields.value(index < 0 || index > fields.size() ? 0 : index).trimmed();
}

QStringList SplitString(const QString& text, QChar separator)
{
    QStringList fields = text.split(separator);
    if (fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

QString RemoveInvalidChars(const QString& text)
{
    return QString(text).removeIf([](QChar c) { return QStringView(u"\t\n\r!&-/\\").contains(c); });
}

QString ReplaceInvalidChars(const QString& text, QChar replacement)
{
    QString result = text;
    std::ranges::replace_if(
        result, [](QChar c) { return QStringView(u"\n\r'*/:<>?\\|").contains(c); }, replacement);
    return result;
}

QString BoolTo01(bool flag)
{
    return flag ? "1" : "0";
}

QString PadToWidth(const QFontMetrics& metrics, int digits, int extraPixels)
{
    const int wanted = digits * metrics.horizontalAdvance('0') + extraPixels;
    QString blanks = " ";
    while (metrics.horizontalAdvance(blanks) < wanted && blanks.size() < wanted)
        blanks += ' ';
    return blanks;
}

QByteArray StringToOem(const QString& text)
{
    static const QString upperHalf =
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
        "└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
    QByteArray bytes;
    for (const QChar c : text) {
        const qsizetype at = upperHalf.indexOf(c);
        bytes += c.unicode() < 128 ? c.toLatin1() : at >= 0 ? char(128 + at) : '?';
    }
    return bytes;
}

QString withLineFeeds(const QString& text)
{
    return QString(text).replace("\r\n", "\n").replace('\r', '\n');
}

QString GetNextParam(const QString& text, qsizetype& position)
{
    QString parameter;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const QChar c = text[position];
        if (c == '"')
            quoted = !quoted;
        else if (quoted || c > ' ')
            parameter += c;
        else if (!parameter.isEmpty())
            break;
    }
    return parameter;
}

QStringList splitParameters(const QString& text)
{
    QStringList parameters;
    for (qsizetype position = 0; position < text.size();) {
        if (const QString parameter = GetNextParam(text, position); !parameter.isEmpty())
            parameters << parameter;
    }
    return parameters;
}

int ParamCountOf(const QString& text)
{
    return std::max(int(splitParameters(text).size()) - 1, 0);
}

QString ParamStrOf(const QString& text, int index)
{
    return splitParameters(text).value(index);
}

QString UrlEncodeSearch(const QString& text)
{
    const QStringView listed = u"ÖÄÅ!\"#¤%&/()=?£${[]}\\+<>åöä:;,~^'§½";
    QString encoded;
    for (const QChar c : text) {
        if (c == ' ')
            encoded += '+';
        else if (c == '\r')
            encoded += "%0D%0A";
        else if (listed.contains(c))
            encoded += QString::asprintf("%%%02X", c.unicode());
        else
            encoded += c;
    }
    return encoded;
}

QString UrlEncodeUtf8(const QString& text)
{
    QString encoded;
    for (const QChar c : text) {
        const bool escaped = c.unicode() >= 161 && c.unicode() <= 255 && c.unicode() != 173;
        encoded += escaped ? QString(QUrl::toPercentEncoding(c).toLower()) : QString(c);
    }
    return encoded;
}

} // namespace orvand
