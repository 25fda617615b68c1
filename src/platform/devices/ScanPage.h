#pragma once
// A scanned page as the device helper holds and sends it: 8-bit samples, grey or RGB, in plain bytes, so
// that the helper needs no picture library to put a page of several passes together.

#include <QByteArray>

namespace orvand::device {

/// Rows as they cross to the program: padded to four bytes, as the program's pictures align them.
constexpr qint64 alignedRowBytes(int samples, qint64 width)
{
    return (width * samples + 3) / 4 * 4;
}

struct ScanPage {
    /// 1 for grey, 3 for RGB.
    int samples = 3;
    int width = 0;
    int height = 0;
    qint32 rowBytes = 0;
    qint32 dotsX = 0;
    qint32 dotsY = 0;
    /// `rowBytes` times `height`.
    QByteArray bytes;

    /// A black page with aligned rows, at 100 dpi until its driver names a resolution, as the program
    /// has always been told of such a page.
    static ScanPage blank(int samples, int width, int height)
    {
        const auto rowBytes = qint32(alignedRowBytes(samples, width));
        return {samples, width, height, rowBytes, 3937, 3937, QByteArray(qsizetype(rowBytes) * height, '\0')};
    }

    bool isNull() const { return width <= 0 || height <= 0; }
    uchar* row(int y) { return reinterpret_cast<uchar*>(bytes.data()) + qsizetype(y) * rowBytes; }
};

} // namespace orvand::device
