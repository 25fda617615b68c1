/*
 * Computes the checksum in one zlib call; empty input gives 0.
 */
#include "platform/compression/Crc32.h"

#include <zlib.h>

namespace orvand {

quint32 crc32Of(QByteArrayView bytes)
{
    return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

} // namespace orvand
