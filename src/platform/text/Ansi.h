#pragma once
// Windows-1252, the 8-bit encoding of the files that the suite's programs exchange.

#include <QByteArray>
#include <QString>

namespace orvand {

QString fromAnsi(QByteArrayView bytes);

/// A character that the encoding lacks becomes "?".
QByteArray toAnsi(QStringView text);

} // namespace orvand
