/*
 * Sizes a transfer buffer in whole rows, each padded to four bytes, and never below one row.
 */
#include "platform/devices/ScanFormat.h"

#include <algorithm>

namespace orvand {

qint64 transferBufferSize(const ScanFormat& format, qint64 minimum, qint64 maximum)
{
    const qint64 row = std::max<qint64>(4, (qint64(format.width) * format.bitsPerPixel + 31) / 32 * 4);
    // A height of -1 gives 0 here, leaving the size to the limits or the single row.
    qint64 size = row * (format.height / 4);
    if (size < minimum)
        size = (minimum + row - 1) / row * row;
    if (maximum != -1 && maximum < size)
        size = maximum / row * row;
    return std::max(size, row);
}

} // namespace orvand
