#include "platform/dicom/DicomValue.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace orvand {
namespace {

/// Texts whose leading spaces belong to the value.
bool keepsLeadingSpaces(const QString& vr)
{
    return vr == "LT" || vr == "ST" || vr == "UT" || vr == "UR";
}

QString withoutTrailingZeros(QString fraction)
{
    while (fraction.endsWith('0'))
        fraction.chop(1);
    return fraction;
}

/// "HHMMSS.FFFFFF", also written with colons; a fraction of zeros adds nothing.
QString comparableTime(QString time)
{
    time.remove(':');
    const qsizetype point = time.indexOf('.');
    if (point < 0)
        return time;
    const QString fraction = withoutTrailingZeros(time.mid(point + 1));
    return time.left(point) + (fraction.isEmpty() ? QString() : '.' + fraction);
}

/// "YYYYMMDDHHMMSS.FFFFFF&ZZXX": the fraction as a time's, the offset kept.
QString comparableDateTime(const QString& dateTime)
{
    const qsizetype offset = dateTime.indexOf(QRegularExpression("[+-]"), 1);
    const QString moment = offset < 0 ? dateTime : dateTime.left(offset);
    return comparableTime(moment) + (offset < 0 ? QString() : dateTime.mid(offset));
}

/// Groups of components; empty components and groups at the end add nothing.
QString comparableName(const QString& name)
{
    QStringList groups = name.split('=');
    for (QString& group : groups) {
        QStringList components = group.split('^');
        for (QString& component : components)
            component = component.trimmed();
        while (!components.isEmpty() && components.last().isEmpty())
            components.removeLast();
        group = components.join('^');
    }
    while (!groups.isEmpty() && groups.last().isEmpty())
        groups.removeLast();
    return groups.join('=');
}

QString comparableOne(const QString& vr, QString value)
{
    while (value.endsWith(' ') || value.endsWith(QChar(0)))
        value.chop(1);
    if (!keepsLeadingSpaces(vr))
        value = value.trimmed();
    bool number = false;
    if (vr == "DS") {
        const double decimal = value.toDouble(&number);
        return number ? QString::number(decimal, 'g', QLocale::FloatingPointShortest) : value;
    }
    if (vr == "IS") {
        const qlonglong integer = value.toLongLong(&number);
        return number ? QString::number(integer) : value;
    }
    if (vr == "PN")
        return comparableName(value);
    // The older form of a date has points.
    if (vr == "DA")
        return value.remove('.').remove('-');
    if (vr == "TM")
        return comparableTime(value);
    if (vr == "DT")
        return comparableDateTime(value);
    // Code strings have capitals only; a server may put right what a user typed.
    if (vr == "CS")
        return value.toUpper();
    return value;
}

} // namespace

QString comparableValue(const QString& vr, const QString& value)
{
    QStringList values = value.split('\\');
    for (QString& each : values)
        each = comparableOne(vr, each);
    // A lone empty value and no value at all are alike.
    return values == QStringList{QString()} ? QString() : values.join('\\');
}

QByteArray bulkDigest(QByteArray bytes)
{
    // A stored value of odd length gains one zero byte; the value itself may end in zeros too.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace orvand
