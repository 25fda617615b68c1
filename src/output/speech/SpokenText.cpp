/*
 * Prepares text for speech by removing two markers, spelling out a personal number in pairs of
 * digits and turning hyphens into spaces.
 */
#include "output/speech/SpokenText.h"

#include <QRegularExpression>

namespace orvand {
namespace {

QString inPairs(const QString& digits)
{
    QStringList pairs;
    for (qsizetype start = 0; start < digits.size(); start += 2)
        pairs.append(digits.mid(start, 2));
    return pairs.join(' ');
}

void spellPersonalNumber(QString& text)
{
    // Only the first hyphen can belong to one.
    static const QRegularExpression form(R"(\A[^-]*?([0-9]{2})?([0-9]{6})-([0-9]{4}))");
    const QRegularExpressionMatch match = form.match(text);
    const QString century = match.captured(1);
    const QString date = match.captured(2);
    const QString last = match.captured(3);
    // Without a match the captures are empty and convert to 0, so the text is left alone, as it is
    // for all-zero parts.
    if (date.toInt() == 0 || last.toInt() == 0)
        return;
    // The century is replaced too: "19121212-1212" becomes "1900 12 12 12, 12 12".
    const qsizetype start = match.capturedStart(2) - century.size();
    text.replace(start, match.capturedEnd() - start,
                 (century.isEmpty() ? QString() : century + "00 ") + inPairs(date) + ", " + inPairs(last));
}

} // namespace

QString spokenText(QString text)
{
    for (const char* marker : {"!'#¤%&", "&%¤#'!"})
        text.remove(marker);
    spellPersonalNumber(text);
    // Must come last, since the number is recognised by its hyphen.
    return text.replace('-', ' ');
}

} // namespace orvand
