#include "core/util/Formats.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>

namespace orvand {

namespace {

QColor systemColor(int index)
{
    static const std::map<int, QPalette::ColorRole> roles{
        {5, QPalette::Base},   {6, QPalette::Shadow},       {7, QPalette::WindowText},
        {8, QPalette::Text},   {13, QPalette::Highlight},   {14, QPalette::HighlightedText},
        {16, QPalette::Dark},  {17, QPalette::Mid},         {18, QPalette::ButtonText},
        {20, QPalette::Light}, {23, QPalette::ToolTipText}, {24, QPalette::ToolTipBase}};
    const auto found = roles.find(index);
    return QGuiApplication::palette().color(found != roles.end() ? found->second : QPalette::Window);
}

} // namespace

std::optional<int> parseInt(const QString& text)
{
    static const QRegularExpression number(R"(\A *([+-]?)(?:([0-9]+)|(?:\$|0[xX])([0-9a-fA-F]+))\z)");
    const QRegularExpressionMatch match = number.match(text);
    bool ok = false;
    int value = 0;
    if (match.hasCaptured(2)) {
        value = (match.captured(1) + match.captured(2)).toInt(&ok);
    } else if (match.hasCaptured(3)) {
        const uint bits = match.captured(3).toUInt(&ok, 16);
        value = int(match.captured(1) == "-" ? 0 - bits : bits);
    }
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<double> parseDecimal(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString formatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith('-') && text.toDouble() == 0)
        text.remove(0, 1);
    return text.replace('.', ',');
}

QString formatDecimal(double value, int maxDecimals)
{
    QString text = formatFixed(value, maxDecimals);
    while (text.contains(',') && (text.endsWith('0') || text.endsWith(',')))
        text.chop(1);
    return text;
}

QString formatDate(QDate date)
{
    return date.toString("yyyy-MM-dd");
}

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.toString("yyyy-MM-dd HH:mm:ss");
}

QDate FirstDayOfMonth(QDate date)
{
    return {date.year(), date.month(), 1};
}

QString DateTimeToStampString(const QDateTime& dateTime)
{
    // Counting on from a random start keeps the stamps of a quick series apart; drawing each one
    // at random would give two pictures of the same second the same UID now and then.
    constexpr quint32 highest = 999;
    static std::atomic<quint32> counter = QRandomGenerator::global()->bounded(highest);
    return dateTime.toString("yyyy.M.d.H.m.s.") + QString::number(counter++ % highest + 1);
}

QColor colorFromStored(qint32 stored)
{
    if (stored < 0)
        return systemColor(stored & 0xFF);
    return {stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF};
}

qint32 storedColor(const QColor& color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}

} // namespace orvand
