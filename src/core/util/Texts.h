#pragma once
// Small text routines: fields, character filters, parameter strings and address encodings.

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace orvand {

/// Empty when `part` does not occur.
QString TextBefore(const QString& text, const QString& part);
/// The trimmed field, counted from 0. One past the last field is empty; further on, the first field.
QString GetField(const QString& text, int index, QChar separator);
/// A closing separator gives no empty last item, and an empty text no items.
QStringList SplitString(const QString& text, QChar separator);

/// For audit texts: without tabs, line breaks and ! & - / and backslash.
QString RemoveInvalidChars(const QString& text);
/// For file names: line breaks and ' * / : < > ? | and backslash are replaced.
QString ReplaceInvalidChars(const QString& text, QChar replacement);

QString BoolTo01(bool flag);
/// At least one blank, and together as wide as `digits` zeros and `extraPixels`.
QString PadToWidth(const QFontMetrics& metrics, int digits, int extraPixels);
/// Code page 850; a character that it lacks becomes "?".
QByteArray StringToOem(const QString& text);

/// Stored and composed texts break lines with CR or CRLF; widgets want LF.
QString withLineFeeds(const QString& text);

// Parameter strings: blanks and control characters separate, double quotes group and are dropped.
/// The parameter at or after `position`, which is moved past it; empty at the end.
QString GetNextParam(const QString& text, qsizetype& position);
QStringList splitParameters(const QString& text);
/// Does not count the first parameter, which names the program.
int ParamCountOf(const QString& text);
QString ParamStrOf(const QString& text, int index);

/// A query value for the people-search site: Latin-1 escapes, and "+" for a blank.
QString UrlEncodeSearch(const QString& text);
/// Characters 161 to 255, except 173, as lower-case escapes of their UTF-8 bytes.
QString UrlEncodeUtf8(const QString& text);

} // namespace orvand
