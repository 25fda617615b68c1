/*
 * Encodes a picture as a single-frame GIF in memory: the colours are reduced first, then giflib
 * writes the screen, the image and its rows through a callback into a byte array.
 */
#include "imaging/codecs/GifWriter.h"

#include "imaging/GraphicErrors.h"
#include "imaging/pixels/TColorQuantizer.h"

#include <gif_lib.h>

namespace orvand {

namespace {

constexpr char kFailure[] = "GIF-bilden kunde inte sparas";

// giflib takes a returned number other than count as a write error.
int appendBytes(GifFileType* file, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(file->UserData)->append(QByteArrayView(bytes, count));
    return count;
}

bool writePicture(GifFileType* file, QImage& indexed)
{
    // The table has 256 entries whatever the picture uses; with 10 colours the other 246 stay
    // black.
    std::array<GifColorType, 256> colours{};
    for (int index = 0; index < std::min(indexed.colorCount(), 256); ++index) {
        const QRgb colour = indexed.color(index);
        colours[index] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))};
    }
    const ColorMapObject map{
        .ColorCount = 256, .BitsPerPixel = 8, .SortFlag = false, .Colors = colours.data()};
    bool written = EGifPutScreenDesc(file, indexed.width(), indexed.height(), 8, 0, &map) == GIF_OK &&
                   EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; written && y < indexed.height(); ++y)
        written = EGifPutLine(file, indexed.scanLine(y), indexed.width()) == GIF_OK;
    return written;
}

} // namespace

QByteArray encodeGif(const QImage& picture)
{
    // GIF stores width and height in 16 bits, so 65535 is the largest side.
    if (picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        throw EGraphicFormat(kFailure);
    QImage indexed = reduceTo256Colors(picture);
    QByteArray bytes;
    int code = 0;
    GifFileType* file = EGifOpen(&bytes, appendBytes, &code);
    if (!file)
        throw EGraphicFormat(kFailure);
    const bool written = writePicture(file, indexed);
    // Closing comes first in the condition because it must also release the file after a failed
    // write. It appends the trailer too, so bytes is complete only now.
    if (EGifCloseFile(file, &code) != GIF_OK || !written)
        throw EGraphicFormat(kFailure);
    return bytes;
}

} // namespace orvand
