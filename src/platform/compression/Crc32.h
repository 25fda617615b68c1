#pragma once
// The CRC-32 of IEEE 802.3.

#include <QByteArrayView>

namespace orvand {

quint32 crc32Of(QByteArrayView bytes);

} // namespace orvand
