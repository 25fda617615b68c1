/*
 * Turns TGA bytes into a picture and back. Loading moves one cursor forward through header,
 * palette and pixels, so each step must consume its whole part even when the values go unused.
 * Run-length packets are first expanded into plain rows, after which packed and plain files share
 * the same row loop. Saving writes plain rows from the top, with the header fields in the order
 * the reader expects.
 */
#include "imaging/codecs/TTGAFile.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/pixels/PixelTypes.h"

#include <cstring>

namespace orvand {

namespace {

constexpr char kInvalid[] = "Not supported or invalid TGA-File";
constexpr int kRunLengthType = 8;
constexpr int kRightToLeft = 0x10;
constexpr int kTopFirst = 0x20;

// The fields stand in file order and readHeader fills them by position, so moving one here changes
// what is read into it.
struct TTGAHeader {
    int tgaIdentSize;
    int tgaColorMapType;
    int tgaImageType;
    int tgaColorMapStart;
    int tgaColorMapLength;
    int tgaColorMapBits;
    int tgaXStart;
    int tgaYStart;
    int tgaWidth;
    int tgaHeight;
    int tgaBits;
    int tgaDescriptor;
};

TTGAHeader readHeader(ByteCursor& in)
{
    // Braced initialisation is evaluated left to right, which keeps these reads in file order; the
    // arguments of an ordinary function call carry no such promise.
    const TTGAHeader header{in.byte(), in.byte(), in.byte(), in.word(), in.word(), in.byte(),
                            in.word(), in.word(), in.word(), in.word(), in.byte(), in.byte()};
    // Steps over the identification text, which would otherwise be read as palette or pixels.
    in.take(header.tgaIdentSize);
    in.require(QList{1, 2, 3, 9, 10, 11}.contains(header.tgaImageType) &&
               QList{1, 8, 16, 24, 32}.contains(header.tgaBits) &&
               isReasonableSize(header.tgaWidth, header.tgaHeight));
    return header;
}

QRgb colourAt(const uchar* value, int size)
{
    if (size > 2)
        return qRgb(value[2], value[1], value[0]);
    // Five bits for each channel, red highest: 0x7C00 gives 31 * 8 = 248 for red and 0 for the
    // others. The top bit is ignored.
    const int word = qFromLittleEndian<quint16>(value);
    return qRgb((word >> 10 & 31) * 8, (word >> 5 & 31) * 8, (word & 31) * 8);
}

QList<QRgb> readPalette(ByteCursor& in, const TTGAHeader& header)
{
    if (header.tgaColorMapType == 0)
        return greyPalette();
    const int size = (header.tgaColorMapBits + 7) / 8;
    in.require(header.tgaColorMapLength == 0 || (size >= 2 && size <= 4));
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    for (int entry = 0; entry < header.tgaColorMapLength; ++entry) {
        const QRgb colour = colourAt(in.take(size), size);
        // An entry past 255 is still taken from the cursor, because the pixels begin after the
        // last one; only the storing is skipped.
        if (const int index = header.tgaColorMapStart + entry; index < palette.size())
            palette[index] = colour;
    }
    return palette;
}

/// Packets may run on from one row into the next, so the picture is expanded as a whole.
QByteArray expandPackets(ByteCursor& in, qsizetype total, int valueSize)
{
    // A packet yields at most 128 values and costs one byte more than a value, so an input byte
    // can never yield 128 bytes. A header that promises more is refused before memory is reserved
    // for it.
    in.require(total / 128 <= in.remaining());
    QByteArray values;
    values.reserve(total + 128 * valueSize);
    while (values.size() < total) {
        const int head = in.byte();
        // 0x83 repeats the next value 4 times, while 0x03 is followed by 4 separate values.
        const int count = (head & 0x7F) + 1;
        const bool isRun = head & 0x80;
        const int size = isRun ? valueSize : count * valueSize;
        const QByteArrayView packet(in.take(size), size);
        for (int copies = isRun ? count : 1; copies > 0; --copies)
            values.append(packet);
    }
    // The last packet may overshoot, so this can be longer than total; the caller takes just the
    // part it needs.
    return values;
}

} // namespace

QImage TTGAFile::LoadFromStream(const QByteArray& bytes)
{
    ByteCursor in(bytes, kInvalid);
    const TTGAHeader header = readHeader(in);
    const QList<QRgb> palette = readPalette(in, header);

    const int valueSize = (header.tgaBits + 7) / 8;
    const qsizetype rowSize = (header.tgaWidth * header.tgaBits + 7) / 8;
    QByteArray expanded;
    // Types 9, 10 and 11 are 1, 2 and 3 with this bit set.
    if (header.tgaImageType & kRunLengthType) {
        expanded = expandPackets(in, rowSize * header.tgaHeight, valueSize);
        in = ByteCursor(expanded, kInvalid);
    }
    const uchar* row = in.take(rowSize * header.tgaHeight);

    QImage::Format format = QImage::Format_RGB32;
    if (valueSize == 1)
        format = header.tgaBits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    QImage picture = newPicture(header.tgaWidth, header.tgaHeight, format);
    if (valueSize == 1)
        picture.setColorTable(header.tgaBits == 1 ? QList{qRgb(0, 0, 0), qRgb(63, 63, 63)} : palette);
    for (int y = 0; y < header.tgaHeight; ++y, row += rowSize) {
        uchar* out = picture.scanLine(y);
        if (valueSize == 1) {
            // Copied row by row because QImage pads its scan lines to four bytes and the file does
            // not.
            std::memcpy(out, row, rowSize);
            continue;
        }
        for (int x = 0; x < header.tgaWidth; ++x)
            reinterpret_cast<QRgb*>(out)[x] = colourAt(row + x * valueSize, valueSize);
    }
    // Rows count from the bottom unless the descriptor says otherwise: 0 flips the picture top to
    // bottom, 0x20 leaves it as it is.
    return picture.mirrored(header.tgaDescriptor & kRightToLeft, !(header.tgaDescriptor & kTopFirst));
}

QByteArray TTGAFile::SaveToStream(const QImage& picture)
{
    if (picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        throw EGraphicFormat(kInvalid);
    const bool mapped = picture.format() == QImage::Format_Indexed8;
    const QByteArray identification = "Picture file written by the program: Orvand\x1A";

    QByteArray bytes;
    appendAs<quint8>(bytes, identification.size(), mapped, mapped ? 1 : 2);
    appendAs<quint16>(bytes, 0, mapped ? 256 : 0);
    appendAs<quint8>(bytes, 24);
    appendAs<quint16>(bytes, 0, 0, picture.width(), picture.height());
    appendAs<quint8>(bytes, mapped ? 8 : 24, kTopFirst);
    bytes += identification;
    if (mapped) {
        for (int index = 0; index < 256; ++index) {
            // Past the end of a short table value() gives 0, which is black, so the 256 entries
            // announced in the header are always written.
            const QRgb colour = picture.colorTable().value(index);
            appendAs<quint8>(bytes, qBlue(colour), qGreen(colour), qRed(colour));
        }
    }
    const QImage rows = mapped ? picture : to24Bit(picture).convertToFormat(QImage::Format_BGR888);
    // Leaves out the padding of the scan line: 5 pixels of 24 bits give 15 bytes, not 16.
    for (int y = 0; y < rows.height(); ++y)
        bytes.append(QByteArrayView(rows.constScanLine(y), rows.width() * rows.depth() / 8));
    return bytes;
}

} // namespace orvand
