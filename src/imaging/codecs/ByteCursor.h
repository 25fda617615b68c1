#pragma once
// Little-endian reading that cannot pass the end of its bytes, and the writing to go with it.

#include "imaging/GraphicErrors.h"

#include <QByteArray>
#include <QtEndian>

namespace orvand {

class ByteCursor {
public:
    /// Reading too far throws EGraphicFormat with `failure`.
    ByteCursor(QByteArrayView bytes, const char* failure) : rest_(bytes), failure_(failure) {}

    qsizetype remaining() const { return rest_.size(); }

    void require(bool condition) const
    {
        if (!condition)
            throw EGraphicFormat(failure_);
    }

    const uchar* take(qsizetype count)
    {
        require(count >= 0 && count <= rest_.size());
        const auto* start = reinterpret_cast<const uchar*>(rest_.data());
        rest_ = rest_.sliced(count);
        return start;
    }

    int byte() { return *take(1); }
    int word() { return qFromLittleEndian<quint16>(take(2)); }
    qint32 integer() { return qFromLittleEndian<qint32>(take(4)); }

private:
    QByteArrayView rest_;
    const char* failure_;
};

/// Appends each value as a little-endian `Stored`.
template <typename Stored, typename... Values>
void appendAs(QByteArray& bytes, Values... values)
{
    for (const Stored value : {qToLittleEndian(static_cast<Stored>(values))...})
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace orvand
