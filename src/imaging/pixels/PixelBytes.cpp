/*
 * Copies pixels between QImage and packed byte arrays, and wraps a bare bitmap as a BMP file for
 * the decoder. Both frame writers go through writeFrame and differ only in the bytes per pixel and
 * the lambda that stores one pixel. The whole-picture variants write a frame at offset 0 of an
 * empty buffer.
 */
#include "imaging/pixels/PixelBytes.h"

#include "imaging/codecs/PictureFiles.h"
#include "imaging/pixels/PixelTypes.h"

#include <QtEndian>

#include <cstring>

namespace orvand {

namespace {

template <typename WritePixel>
qint64 writeFrame(const QImage& picture, QByteArray& buffer, qint64 offset, int bytesPerPixel,
                  const WritePixel& write)
{
    if (offset < 0)
        throw EGraphicConvert("Ogiltig position i bilddata");
    const QImage input = to24Or32Bit(picture);
    const qint64 size = qint64{input.width()} * input.height() * bytesPerPixel;
    // Only grows the buffer: frames already there stay, and a gap before `offset` becomes zeros.
    // The pointer is taken afterwards, since append may move the data.
    if (buffer.size() < offset + size)
        buffer.append(offset + size - buffer.size(), '\0');
    auto* out = reinterpret_cast<uchar*>(buffer.data()) + offset;
    for (int y = 0; y < input.height(); ++y) {
        const QRgb* row = pixelRow(input, y);
        for (int x = 0, width = input.width(); x < width; ++x, out += bytesPerPixel)
            write(row[x], out);
    }
    return size;
}

} // namespace

qint64 Bitmap32ToByteArray(const QImage& picture, QByteArray& buffer, qint64 offset)
{
    return writeFrame(picture, buffer, offset, 3, [](QRgb pixel, uchar* out) {
        out[0] = qRed(pixel);
        out[1] = qGreen(pixel);
        out[2] = qBlue(pixel);
    });
}

qint64 GrayBitmap32ToByteArray(const QImage& picture, QByteArray& buffer, bool invert, qint64 offset)
{
    return writeFrame(picture, buffer, offset, 1, [invert](QRgb pixel, uchar* out) {
        *out = invert ? 255 - qGreen(pixel) : qGreen(pixel);
    });
}

QByteArray BitmapToByteArray(const QImage& picture)
{
    QByteArray bytes;
    Bitmap32ToByteArray(picture, bytes, 0);
    return bytes;
}

QByteArray BitmapToGrayByteArray(const QImage& picture, bool invert)
{
    QByteArray bytes;
    GrayBitmap32ToByteArray(picture, bytes, invert, 0);
    return bytes;
}

QImage ConvertBitsToBitmap32(const QByteArray& bits, QSize size)
{
    // The size test comes first, as it keeps 0 out of the division. The quotient counts whole
    // rows: 2 x 2 needs 12 bytes, and 11 / 3 / 2 = 1 row is too few.
    if (!isReasonableSize(size.width(), size.height()) || bits.size() / 3 / size.width() < size.height())
        throw EGraphicConvert("Error in ConvertBitsToBitmap32!");
    // This QImage only borrows the bytes; converting it makes the copy that may outlive them. The
    // stride is given because Qt otherwise expects rows padded to four bytes.
    return to24Bit(QImage(reinterpret_cast<const uchar*>(bits.constData()), size.width(), size.height(),
                          3 * size.width(), QImage::Format_BGR888));
}

bool SetBitmapBits(QImage& picture, const QByteArray& bits, const QByteArray& header)
{
    // With a file header in front, the two are a BMP file.
    QByteArray fileHeader = QByteArray("BM").leftJustified(14, '\0');
    const qsizetype bitsStart = fileHeader.size() + header.size();
    qToLittleEndian<quint32>(bitsStart + bits.size(), fileHeader.data() + 2);
    qToLittleEndian<quint32>(bitsStart, fileHeader.data() + 10);
    try {
        picture = decodePicture(fileHeader + header + bits, "bmp");
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace orvand
