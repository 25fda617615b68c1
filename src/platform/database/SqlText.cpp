/*
 * Rewrites SQL with `:name` parameters into SQL with `?` marks and a list of the values to send.
 * bindParameters() goes through the statement from left to right, looks each name up with
 * valueNamed() and lets placeholder() append the value and choose its marker, so marks and values
 * keep the same order. The LIKE helpers escape with a backslash, which bindParameters() also
 * states as the escape character when the statement names none.
 */
#include "platform/database/SqlText.h"

#include "platform/Error.h"

#include <QRegularExpression>

namespace orvand {
namespace {

const QVariant& valueNamed(const Params& params, const QString& name)
{
    for (auto param = params.crbegin(); param != params.crend(); ++param) {
        if (param->name.compare(name, Qt::CaseInsensitive) == 0)
            return param->value;
    }
    throw Error("Parametern " + name + " saknar värde.");
}

/// A null QString would be sent as NULL, and PostgreSQL cannot store the character 0.
QString storable(QString text)
{
    return text.isNull() ? QString("") : text.remove(QChar(0));
}

QString arrayOf(const QStringList& items)
{
    // Quotes keep a comma, a brace or the word NULL inside an item from being read as array
    // syntax. Backslashes are doubled first, or those put before quotes would be doubled too:
    // `a"b` becomes `"a\"b"`.
    QStringList quoted;
    for (const QString& item : items)
        quoted << '"' + storable(item).replace('\\', "\\\\").replace('"', "\\\"") + '"';
    return '{' + quoted.join(',') + '}';
}

QString arrayOf(const QList<int>& numbers)
{
    QStringList items;
    for (int number : numbers)
        items << QString::number(number);
    return '{' + items.join(',') + '}';
}

/// Adds the value and gives what stands for it in the statement. Texts stay untyped, so that they
/// take on the type and collation of the column they meet. Times are sent as local wall-clock text,
/// since the driver would move them to UTC.
QString placeholder(const QVariant& value, QVariantList& values)
{
    const auto add = [&](const QVariant& sent, const QString& type = {}) {
        values << sent;
        return type.isEmpty() ? QString("?") : "CAST(? AS " + type + ')';
    };
    if (value.isNull())
        return "NULL";
    if (value.metaType() == QMetaType::fromType<QList<int>>())
        return add(arrayOf(value.value<QList<int>>()), "INTEGER ARRAY");

    switch (value.typeId()) {
    case QMetaType::Bool:
        return add(value.toBool() ? "T" : "F");
    case QMetaType::Int:
        return add(value, "INTEGER");
    // UInt needs the wider type, since 4294967295 does not fit INTEGER.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return add(value.toLongLong(), "BIGINT");
    case QMetaType::Float:
    case QMetaType::Double:
        return add(value.toDouble(), "DOUBLE PRECISION");
    case QMetaType::QByteArray:
        return add(value, "BYTEA");
    case QMetaType::QDate:
        // A variant that holds an invalid date is not itself null, so it passes the isNull() check
        // above and is caught here.
        return value.toDate().isValid() ? add(value.toDate().toString(Qt::ISODate), "DATE") : "NULL";
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
                   ? add(value.toDateTime().toLocalTime().toString("yyyy-MM-dd HH:mm:ss.zzz"), "TIMESTAMP")
                   : "NULL";
    case QMetaType::QStringList:
        return add(arrayOf(value.toStringList()), "TEXT ARRAY");
    default:
        return add(storable(value.toString()));
    }
}

} // namespace

QString escapeLike(const QString& text)
{
    return QString(text).replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
}

QString beginsWith(const QString& column, const QString& parameter)
{
    return QString("%1 >= :%2 AND %1 < :%2_end AND %1 LIKE :%2_like").arg(column, parameter);
}

// The suffixes must match those in beginsWith(). For the prefix `a_` the three values are `a_`,
// `a_` followed by U+FFFF, and `a\_%`.
Params prefixParams(const QString& parameter, const QString& prefix)
{
    // The collation sorts U+FFFF after every other character.
    return {{parameter, prefix},
            {parameter + "_end", prefix + QChar(0xFFFF)},
            {parameter + "_like", escapeLike(prefix) + '%'}};
}

QString sqlIdentifier(const QString& name)
{
    // `\z` refuses a trailing line break, which `$` would let through. One dot is accepted, so
    // `a.b` passes and `a.b.c` throws.
    static const QRegularExpression plain(R"(\A[A-Za-z_]\w*(\.[A-Za-z_]\w*)?\z)");
    if (!plain.match(name).hasMatch())
        throw Error("Ogiltigt tabell- eller fältnamn: " + name);
    return name;
}

BoundStatement bindParameters(const QString& sql, const Params& params)
{
    // Quoted texts, quoted names and casts are matched only to be passed over.
    static const QRegularExpression token(
        R"('[^']*'|"[^"]*"|::|\bI?LIKE\s*:(?<like>\w+)(?:\s+ESCAPE\s+(?<escape>'[^']*'))?|:(?<plain>[A-Za-z_]\w*))",
        QRegularExpression::CaseInsensitiveOption);

    BoundStatement bound;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(sql)) {
        // At most one of the two groups takes part in a match, so joining them gives the name, or
        // nothing for a token to pass over.
        const QString name = match.captured("like") + match.captured("plain");
        if (name.isEmpty())
            continue;
        QString replacement = placeholder(valueNamed(params, name), bound.values);
        if (match.hasCaptured("like"))
            replacement = "ILIKE " + replacement + " COLLATE \"sv-x-icu\" ESCAPE " +
                          (match.hasCaptured("escape") ? match.captured("escape") : "'\\'");
        // `copied` stays put at passed-over tokens, so they are copied here unchanged with the
        // text around them.
        bound.sql += sql.mid(copied, match.capturedStart() - copied) + replacement;
        copied = match.capturedEnd();
    }
    bound.sql += sql.mid(copied);
    return bound;
}

} // namespace orvand
