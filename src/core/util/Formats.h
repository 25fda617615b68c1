#pragma once
// Numbers, dates and colours as the module shows and stores them, whatever the desktop's locale:
// decimal comma, "yyyy-MM-dd", and colours as 0x00BBGGRR.

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvand {

/// Optional sign and decimal digits, or hexadecimal after "$" or "0x".
std::optional<int> parseInt(const QString& text);
/// Accepts a decimal comma or point; only finite values.
std::optional<double> parseDecimal(const QString& text);

/// With exactly that many decimals: 1.5 and 2 give "1,50".
QString formatFixed(double value, int decimals);
/// Without trailing zeros: 1.5 gives "1,5" and 2.0 gives "2".
QString formatDecimal(double value, int maxDecimals = 10);

/// "yyyy-MM-dd"
QString formatDate(QDate date);
/// "yyyy-MM-dd HH:mm:ss"
QString formatDateTime(const QDateTime& dateTime);
QDate FirstDayOfMonth(QDate date);
/// Dotted numbers without leading zeros for a DICOM UID; the last differs from call to call.
QString DateTimeToStampString(const QDateTime& dateTime);

/// Also resolves stored system colours (0xFF000000 or 0x80000000 plus an index).
QColor colorFromStored(qint32 stored);
qint32 storedColor(const QColor& color);

} // namespace orvand
