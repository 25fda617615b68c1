#pragma once
// Where the device helper puts a scanned page: as its rows come, when it comes in one pass of 8-bit
// grey or colour, so that the program can convert them meanwhile; or whole.

#include "platform/devices/ScanPage.h"

#include <QByteArrayView>

namespace orvand {

class PageSink {
public:
    virtual ~PageSink() = default;

    virtual void begin(int samples, int width, int height, int rowBytes, int dotsX, int dotsY) = 0;
    /// Whole rows.
    virtual void rows(QByteArrayView bytes) = 0;
    virtual void end() = 0;
    /// A page of several passes or other depths, put together first.
    virtual void whole(const device::ScanPage& page) = 0;
};

} // namespace orvand
