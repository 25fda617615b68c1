#pragma once
// The shape of the page that a scanner is set for, which the device helper reports and both sides size
// their buffers by. Kept apart from Scanner, so that the helper links none of the program's side.

#include <QtGlobal>

namespace orvand {

struct ScanFormat {
    int width = 0;
    /// -1 when the scanner only knows afterwards.
    int height = 0;
    int bitsPerPixel = 0;
    double dpi = 0;
};

/// A quarter of the picture in whole rows, within the limits; a maximum of -1 is none.
qint64 transferBufferSize(const ScanFormat& format, qint64 minimum, qint64 maximum);

} // namespace orvand
