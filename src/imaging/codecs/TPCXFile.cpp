/*
 * Reads and writes PCX pictures with 8 bits a value, either one plane with a palette or three
 * planes of red, green and blue. Loading takes the header, the run-length body and then the
 * palette from a single cursor, so the body must be expanded before the palette is sought. Saving
 * writes the same parts in the same order, coding each plane of each row by itself.
 */
#include "imaging/codecs/TPCXFile.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/pixels/PixelTypes.h"

#include <cstring>

namespace orvand {

namespace {

constexpr char kFailure[] = "PCX Error";
constexpr int kHeaderSize = 128;
constexpr int kVersion = 5;
constexpr int kRunMark = 192;
constexpr int kLongestRun = 63;
constexpr char kPaletteMark = 12;
constexpr int kPaletteSize = 3 * 256;

struct TPCXHeader {
    int width = 0;
    int height = 0;
    int pcxNPlanes = 0;
    int pcxBytesPerLine = 0;
};

TPCXHeader ReadPCXHeader(ByteCursor& file)
{
    // A cursor of its own for the header leaves `file` at the first byte of the body, however many
    // fields are read.
    ByteCursor in({file.take(kHeaderSize), kHeaderSize}, kFailure);
    in.byte();
    if (in.byte() != kVersion)
        throw EGraphicFormat("Invalid PCX Version (Ver.5 needed)");
    in.byte();
    const int bitsPerPixel = in.byte();
    const int left = in.word();
    const int top = in.word();
    // Corners are inclusive, so 0 to 639 is a width of 640. Braces evaluate from left to right,
    // which keeps the two reads in file order.
    TPCXHeader header{in.word() - left + 1, in.word() - top + 1};
    in.take(53); // resolution, the 16-colour map and a reserved byte
    header.pcxNPlanes = in.byte();
    header.pcxBytesPerLine = in.word();
    // A line no shorter than the width keeps the row copies inside their plane. The size is judged
    // by the bytes per line, since these decide how much is expanded.
    in.require(bitsPerPixel == 8 && (header.pcxNPlanes == 1 || header.pcxNPlanes == 3) &&
               header.pcxBytesPerLine >= header.width && header.width > 0 &&
               isReasonableSize(header.pcxBytesPerLine, header.height));
    return header;
}

/// Runs may cross from one plane or row into the next, so the body is expanded as a whole.
QByteArray expandRuns(ByteCursor& in, qsizetype total)
{
    // Two bytes give at most 63 values, so a header that claims far more than the file can hold is
    // refused before memory is reserved. 640 by 480 in one plane needs at least 4876 bytes.
    in.require(total / kLongestRun <= in.remaining());
    QByteArray values;
    values.reserve(total + kLongestRun);
    // The last run may overshoot by up to 62 values, which the reserve has room for and the loader
    // ignores.
    while (values.size() < total) {
        const int head = in.byte();
        if (head < kRunMark)
            values.append(static_cast<char>(head));
        else
            values.append(head - kRunMark, static_cast<char>(in.byte()));
    }
    return values;
}

QList<QRgb> readPalette(ByteCursor& in)
{
    // The palette needs 769 bytes, its mark included; with fewer left, the values are taken as
    // greys.
    if (in.remaining() <= kPaletteSize)
        return greyPalette();
    // Counting from the end passes over any filler after the body.
    in.take(in.remaining() - kPaletteSize - 1);
    if (in.byte() != kPaletteMark)
        return greyPalette();
    QList<QRgb> palette(256);
    for (QRgb& colour : palette) {
        const uchar* entry = in.take(3);
        colour = qRgb(entry[0], entry[1], entry[2]);
    }
    return palette;
}

void appendPalette(QByteArray& bytes, const QList<QRgb>& palette, int count)
{
    for (int index = 0; index < count; ++index) {
        // value() gives 0 past the end of the table, so a short or empty one is filled up with
        // black.
        const QRgb colour = palette.value(index);
        appendAs<quint8>(bytes, qRed(colour), qGreen(colour), qBlue(colour));
    }
}

QByteArray WritePCXHeader(const QImage& picture, int planes)
{
    QByteArray bytes;
    appendAs<quint8>(bytes, 10, kVersion, 1, 8);
    appendAs<quint16>(bytes, 0, 0, picture.width() - 1, picture.height() - 1, picture.width(),
                      picture.height());
    appendPalette(bytes, picture.colorTable(), 16);
    appendAs<quint8>(bytes, 0, planes);
    // Rows are not padded to an even length.
    appendAs<quint16>(bytes, picture.width(), 1);
    // The fields take 70 bytes; zeros fill the rest.
    return bytes.leftJustified(kHeaderSize, '\0');
}

/// Codes `count` values that lie `step` bytes apart.
void appendRuns(QByteArray& bytes, const uchar* values, int count, int step)
{
    for (int x = 0; x < count;) {
        const uchar value = values[x * step];
        int run = 1;
        while (x + run < count && run < kLongestRun && values[(x + run) * step] == value)
            ++run;
        // A lone value of 192 or more would be read as a run mark, so 200 is written as 193, 200.
        // Five 7s become 197, 7, and a lone 7 stays one byte.
        if (run > 1 || value >= kRunMark)
            bytes.append(static_cast<char>(kRunMark + run));
        bytes.append(static_cast<char>(value));
        x += run;
    }
}

} // namespace

QImage TPCXFile::LoadFromStream(const QByteArray& bytes)
{
    ByteCursor in(bytes, kFailure);
    const TPCXHeader header = ReadPCXHeader(in);
    const qsizetype plane = header.pcxBytesPerLine;
    const QByteArray body = expandRuns(in, plane * header.pcxNPlanes * header.height);

    const bool mapped = header.pcxNPlanes == 1;
    QImage picture =
        newPicture(header.width, header.height, mapped ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (mapped)
        picture.setColorTable(readPalette(in));
    const auto* row = reinterpret_cast<const uchar*>(body.constData());
    // Steps by the stored line length, not the width, so padding at the end of a line is dropped.
    for (int y = 0; y < header.height; ++y, row += plane * header.pcxNPlanes) {
        uchar* out = picture.scanLine(y);
        if (mapped) {
            std::memcpy(out, row, header.width);
            continue;
        }
        for (int x = 0; x < header.width; ++x)
            reinterpret_cast<QRgb*>(out)[x] = qRgb(row[x], row[plane + x], row[2 * plane + x]);
    }
    return picture;
}

QByteArray TPCXFile::SaveToStream(const QImage& picture)
{
    // The header stores both sizes in 16 bits.
    if (picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        throw EGraphicFormat(kFailure);
    const bool mapped = picture.format() == QImage::Format_Indexed8;
    // RGB888 keeps red, green and blue as successive bytes, so a start at `plane` and a step of 3
    // pick out one channel.
    const QImage rows = mapped ? picture : to24Bit(picture).convertToFormat(QImage::Format_RGB888);
    const int planes = mapped ? 1 : 3;

    QByteArray bytes = WritePCXHeader(rows, planes);
    for (int y = 0; y < rows.height(); ++y) {
        for (int plane = 0; plane < planes; ++plane)
            appendRuns(bytes, rows.constScanLine(y) + plane, rows.width(), planes);
    }
    bytes.append(kPaletteMark);
    if (mapped)
        appendPalette(bytes, rows.colorTable(), 256);
    return bytes;
}

} // namespace orvand
