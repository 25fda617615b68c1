#pragma once
// Values of one attribute compared as DICOM means them, not as the bytes happen to read: servers pad,
// trim, reformat numbers and dates, and drop empty name components when they store or answer.

#include <QByteArray>
#include <QString>

namespace orvand {

/// The value in one form for every way of writing it under its value representation `vr`; values
/// that mean the same give the same text.
QString comparableValue(const QString& vr, const QString& value);

inline bool sameValue(const QString& vr, const QString& one, const QString& other)
{
    return comparableValue(vr, one) == comparableValue(vr, other);
}

/// A digest of bytes such as an OB value, alike however the value was padded to an even length.
QByteArray bulkDigest(QByteArray bytes);

} // namespace orvand
