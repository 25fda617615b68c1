/*
 * Cuts one of three pictures of fixed size and place out of the bytes, converts its luma and
 * chroma to RGB and rotates it unless the header marks it as landscape.
 */
#include "imaging/codecs/TPCDFile.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Rows.h"

namespace orvand {

namespace {

struct Layout {
    int width;
    int height;
    int offset;
};

Layout layoutOf(PCDResolution resolution)
{
    if (resolution == PCDResolution::Base16)
        return {192, 128, 8192};
    if (resolution == PCDResolution::Base4)
        return {384, 256, 47104};
    return {768, 512, 196608};
}

QRgb YCCToRGB(int y, int c1, int c2)
{
    // Chroma values of 156 and 137 become zero and leave a pure grey.
    const double luma = 1.407488 * y;
    c1 -= 156;
    c2 -= 137;
    return roundedRgb(luma + 1.3230336 * c2, luma - 0.3954176 * c1 - 0.67392 * c2, luma + 2.0360448 * c1);
}

} // namespace

QImage TPCDFile::LoadFromStream(const QByteArray& bytes, PCDResolution resolution)
{
    const Layout layout = layoutOf(resolution);
    const int width = layout.width;
    ByteCursor in(bytes, "PCD loading error");
    // Every offset is beyond byte 72, so one take both reaches the picture and covers the
    // orientation byte.
    const bool landscape = (in.take(layout.offset)[72] & 63) == 8;
    // For 768 by 512, 393216 luma bytes and half as many of chroma.
    const uchar* data = in.take(width * layout.height * 3 / 2);

    // Two rows of luma are followed by half a row each of C1 and C2, which serve both.
    const QImage stored = buildRows({width, layout.height}, QImage::Format_RGB32, {}, [&](int y, QRgb* out) {
        // At width 768, row 5 belongs to pair 2, which starts at byte 4608, and is its second luma
        // row.
        const uchar* pair = data + y / 2 * 3 * width;
        const uchar* luma = pair + y % 2 * width;
        const uchar* chroma = pair + 2 * width;
        for (int x = 0; x < width; ++x)
            out[x] = YCCToRGB(luma[x], chroma[x / 2], chroma[width / 2 + x / 2]);
    });
    return landscape ? stored : rotateQuarters(stored, -1);
}

} // namespace orvand
