/*
 * Turns picture bytes into images and back by looking up a format's entry and calling the reader
 * or writer that it points to. Decoding runs from a name through readableFormat to the entry's
 * reader, and a thumbnail from an entry marked Shrunk is then fitted to the thumbnail box.
 * Encoding checks that the entry has a writer and that the picture is not null before calling it.
 * Loading and saving by file name wrap these two steps in reading and replacing a file. Grey
 * pictures have a second way to BMP, where GreyBmpLayout computes the head and hands out views of
 * the rows.
 */
#include "imaging/codecs/PictureFiles.h"

#include "imaging/codecs/PictureFormats.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/codecs/GifWriter.h"
#include "imaging/codecs/Jpeg2000Bitmap.h"
#include "imaging/codecs/JpegDecoder.h"
#include "imaging/codecs/MetafileReader.h"
#include "imaging/codecs/TPCDFile.h"
#include "imaging/codecs/TPCXFile.h"
#include "imaging/codecs/TTGAFile.h"
#include "imaging/pixels/Geometry.h"
#include "platform/compression/Crc32.h"
#include "platform/files/Files.h"

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <mutex>

namespace orvand {

namespace {

/// Brings what a plugin gives down to the four formats that the program works with.
QImage inWorkingFormat(const QImage& picture)
{
    // Mono and Indexed8 keep their colour tables. Whatever is not named here, such as a 16-bit
    // picture, ends as 32 bits a pixel, with alpha kept if the format has it.
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
        return picture;
    case QImage::Format_MonoLSB:
        return picture.convertToFormat(QImage::Format_Mono);
    case QImage::Format_Grayscale8:
        return picture.convertToFormat(QImage::Format_Indexed8);
    default:
        return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    }
}

QImage readWithQt(const QByteArray& bytes, const QByteArray& format)
{
    // Qt's own limit would refuse an A4 page scanned at 600 dpi.
    static std::once_flag raised;
    // The limit is in megabytes and holds for the whole process, so one call is enough. Such a
    // page has about 4960 by 7016 pixels, which at four bytes each take some 133 MB.
    std::call_once(raised, [] { QImageReader::setAllocationLimit(1024); });

    // The buffer can stay closed here, since QImageReader opens its device itself.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // The named format alone picks the plugin: a PNG file called .bmp fails instead of being read
    // as a PNG.
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw EGraphicFormat(format.toUpper() + " loading error");
    return inWorkingFormat(picture);
}

/// Qt's texts for a failed write are English; the writer's code tells the cause.
QString writeFault(QImageWriter::ImageWriterError error)
{
    switch (error) {
    case QImageWriter::DeviceError:
        return "bilden kunde inte skrivas";
    case QImageWriter::UnsupportedFormatError:
        return "formatet kan inte skrivas på den här datorn";
    case QImageWriter::InvalidImageError:
        return "bilden är tom eller har ett format som inte kan skrivas så";
    default:
        return "okänt fel vid skrivningen";
    }
}

// A quality of -1 leaves the choice to Qt's writer. The whole file is built in memory, so a
// failure throws before anything reaches a disk.
QByteArray writeWithQt(const QImage& picture, const QByteArray& format, int quality = -1)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        throw EGraphicFormat("Det gick inte att spara som " + format.toUpper() + ": " +
                             writeFault(writer.error()));
    return buffer.data();
}

/// Qt would return a file that ends early as a picture with undefined rows.
QImage readBmp(const PictureRequest& request)
{
    ByteCursor in(request.bytes, "BMP loading error");
    in.take(10);
    const qint64 bitsStart = in.integer();
    // The fields below have these places in headers of 40 bytes or more; the older, shorter header
    // is laid out differently.
    if (in.integer() >= 40) {
        const qint64 width = in.integer();
        // A negative height marks rows stored from the top down. It is widened before abs, because
        // the lowest 32-bit value has no positive counterpart in 32 bits.
        const qint64 height = std::abs(qint64{in.integer()});
        in.word();
        const int depth = in.word();
        const int compression = in.integer();
        const bool runLength = compression == 1 || compression == 2;
        in.require(isReasonableSize(width, height));
        // Rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4
        // gives 32 bytes. Run-length rows have no fixed length, so their size cannot be foretold
        // here.
        in.require(runLength || bitsStart + (width * depth + 31) / 32 * 4 * height <= request.bytes.size());
    }
    return readWithQt(request.bytes, "bmp");
}

QImage readJpeg(const PictureRequest& request)
{
    // The decoder calls back with the full size to learn the reduction. Anything but a thumbnail
    // gets 1, the full scale. As the reduction happens during decoding, the JPEG entries are
    // marked AsRead.
    return decodeJpeg(request.bytes,
                      [&](QSize full) { return request.thumbnail ? jpegReductionFor(full.width(), 70) : 1; });
}

QImage readJpeg2000(const PictureRequest& request)
{
    // An Error from the codec becomes an EGraphicFormat with its message kept, so callers meet the
    // same type as from the other readers.
    try {
        return flattenedOnWhite(TJpeg2000Bitmap::LoadFromStream(request.bytes));
    } catch (const Error& error) {
        throw EGraphicFormat("JPEG loading error: " + error.message());
    }
}

QImage readTiff(const PictureRequest& request)
{
    // Unlike the PNG reader, which lets an alpha channel through, this one lays the picture on
    // white.
    return flattenedOnWhite(readWithQt(request.bytes, "tiff"));
}

QByteArray writeJpeg(const QImage& picture, int quality)
{
    // JPEG has no alpha channel, hence the conversion first. The clamp turns 150 into 100 and 0
    // into 1; a -1, which would mean Qt's own choice, also becomes 1.
    return writeWithQt(to24Bit(picture), "jpeg", std::clamp(quality, 1, 100));
}

const PictureFormat& readableFormat(const QString& name)
{
    // An entry without a reader, such as "dcm", fails like an unknown name. The reference points
    // into the shared list and holds until an entry is added or removed.
    if (const PictureFormat* format = pictureFormatOf(name); format && format->read)
        return *format;
    throw EGraphicFormat("Okänt bildformat: " + name);
}

} // namespace

// Values follow the order of PictureFormat's fields, and an entry that stops early leaves the rest
// at their defaults: "tiff" can be read but not written, "dcm" neither. Second spellings have
// editor place 0, so that each type is offered once.
std::vector<PictureFormat> builtInPictureFormats()
{
    using enum PictureUse;
    using enum InThumbnailMode;
    // GIF is kept and offered for import, but the archive does not treat it as a picture: the import
    // window's folder listing leaves it out and intake gives it no DICOM question.
    const PictureUses classic = Archive | Stored | IntoDicom | NotDicom | BesideThumbnail;
    return {
        {"bmp", classic | BesideOldThumbnail | PanelType, "BMP", 3, Shrunk, readBmp,
         [](const QImage& picture, int) { return writeWithQt(picture, "bmp"); }},
        {"jpg", classic | BesideOldThumbnail | PanelType, "JPG", 1, AsRead, readJpeg, writeJpeg},
        {"tif", classic | BesideOldThumbnail | PanelType, "TIF", 2, Shrunk, readTiff,
         [](const QImage& picture, int) { return writeWithQt(picture, "tiff"); }},
        {"tga", classic | BesideOldThumbnail | PanelType | FuzzSeed, "TGA", 4, Shrunk,
         [](const PictureRequest& request) { return TTGAFile::LoadFromStream(request.bytes); },
         [](const QImage& picture, int) { return TTGAFile::SaveToStream(picture); }},
        {"pcx", classic | BesideOldThumbnail | FuzzSeed, "PCX", 0, Shrunk,
         [](const PictureRequest& request) { return TPCXFile::LoadFromStream(request.bytes); },
         [](const QImage& picture, int) { return TPCXFile::SaveToStream(picture); }},
        {"png", classic | PanelType, "PNG", 5, Shrunk,
         [](const PictureRequest& request) { return readWithQt(request.bytes, "png"); },
         [](const QImage& picture, int) { return writeWithQt(picture, "png"); }},
        {"jpeg", Archive | Stored | IntoDicom | NotDicom, "JPG", 0, AsRead, readJpeg, writeJpeg},
        {"tiff", Archive | Stored | IntoDicom, "TIF", 0, Shrunk, readTiff},
        {"gif", Stored | IntoDicom, "GIF", 6, Shrunk,
         [](const PictureRequest& request) { return to24Bit(readWithQt(request.bytes, "gif")); },
         [](const QImage& picture, int) { return encodeGif(picture); }},
        {"jp2", Archive | Stored | IntoDicom, "JP2", 0, AsRead, readJpeg2000},
        {"j2k", Archive | Stored | IntoDicom, "J2K", 0, AsRead, readJpeg2000},
        {"jpc", {}, "JPC", 0, AsRead, readJpeg2000},
        // Thumbnail files, which are JPEGs under their own names.
        {"tmb", NotDicom, "TMB", 0, AsRead, readJpeg},
        {"vtm", {}, "VTM", 0, AsRead, readJpeg},
        {"dtm", {}, "DTM", 0, AsRead, readJpeg},
        {"wmf",
         {},
         "WMF",
         0,
         AsRead,
         [](const PictureRequest& request) { return decodeMetafile(request.bytes); }},
        {"pcd",
         {},
         "PCD",
         0,
         AsRead,
         [](const PictureRequest& request) {
             // The size follows from the requested resolution; the thumbnail flag has no effect on
             // this format.
             return TPCDFile::LoadFromStream(request.bytes, request.resolution);
         }},
        {"dcm", Archive | Stored | Dicom, "DCM"},
        {"dic", Archive | Stored | Dicom, "DIC"},
    };
}

QImage decodePicture(const QByteArray& bytes, const QString& format, bool thumbnail, PCDResolution resolution)
{
    const PictureFormat& codec = readableFormat(format);
    // The reader hears of thumbnail mode too, so that it can reduce while decoding. A PNG is
    // decoded in full and then shrunk to the 170-pixel box, while a JPEG skips that second step.
    const QImage picture = codec.read({bytes, thumbnail, resolution});
    return thumbnail && codec.thumbnail == InThumbnailMode::Shrunk
               ? ShrinkBitmapToBox(picture, kThumbnailSide)
               : picture;
}

QByteArray encodePicture(const QImage& picture, const QString& format, int jpegQuality)
{
    // This check also guards the lookup below, whose result is used without a test for null.
    if (!canSavePicture(format))
        throw EGraphicFormat("Det går inte att spara i detta bildformat: " + format);
    if (picture.isNull())
        throw EGraphicFormat("Bilden är tom: " + format);
    // The quality matters to the two JPEG entries; the other writers ignore it.
    return pictureFormatOf(format)->write(picture, jpegQuality);
}

namespace {

// File header, info header and 256 palette entries of four bytes: 1078 bytes before the first row.
constexpr qint64 kGreyBmpHead = 14 + 40 + 256 * 4;

} // namespace

// Rounds the row length up to a multiple of four: a width of 5 gives 8 bytes, a width of 8 stays
// 8. The members are 64 bits wide so that file offsets are computed without 32-bit overflow.
GreyBmpLayout::GreyBmpLayout(int width, int height)
    : width_(width), height_(height), rowBytes_((qint64(width) + 3) / 4 * 4)
{
}

QByteArray GreyBmpLayout::head(int dotsPerMeterX, int dotsPerMeterY) const
{
    // As Qt writes grey: 8 bits through a grey palette.
    const quint32 pixelBytes = quint32(rowBytes_ * height_);
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while BMP fields are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(kGreyBmpHead + pixelBytes) << quint32(0) << quint32(kGreyBmpHead);
    // The height is written as a positive number, which tells a BMP reader that the bottom row
    // comes first. appendRows must keep to that order.
    out << quint32(40) << qint32(width_) << qint32(height_) << quint16(1) << quint16(8) << quint32(0)
        << pixelBytes << qint32(dotsPerMeterX) << qint32(dotsPerMeterY) << quint32(256) << quint32(256);
    // Blue, green, red and a reserved byte. Entry n is grey n, so a pixel's value is its own
    // palette index.
    for (int grey = 0; grey < 256; ++grey)
        out << quint8(grey) << quint8(grey) << quint8(grey) << quint8(0);
    return head;
}

qint64 GreyBmpLayout::appendRows(const QImage& picture, int first, int count,
                                 std::vector<QByteArrayView>& pieces) const
{
    // Static, because the views in `pieces` still point here after the call returns.
    static constexpr char padding[3] = {};
    for (int y = first + count - 1; y >= first; --y) {
        // The view ends at the picture's width, as the bytes that QImage keeps after it have no
        // defined value. Zeros from `padding` fill the row instead.
        pieces.emplace_back(reinterpret_cast<const char*>(picture.constScanLine(y)), width_);
        if (rowBytes_ > width_)
            pieces.emplace_back(padding, rowBytes_ - width_);
    }
    // Rows below the given ones come earlier in the file. With a height of 10, rows 0 to 3 start
    // after six others, at 1078 + 6 * rowBytes_; rows 6 to 9 start at 1078.
    return kGreyBmpHead + (height_ - first - count) * rowBytes_;
}

BmpPieces bmpPieces(const QImage& picture)
{
    BmpPieces file;
    if (picture.format() != QImage::Format_Grayscale8) {
        // For other formats `head` holds the whole file and is the single piece. A null picture
        // also comes this way and makes encodePicture throw.
        file.head = encodePicture(picture, "bmp");
        file.pieces = {file.head};
        return file;
    }
    const GreyBmpLayout layout(picture.width(), picture.height());
    file.head = layout.head(picture.dotsPerMeterX(), picture.dotsPerMeterY());
    // One piece for the head and up to two for each row, its pixels and its padding.
    file.pieces.reserve(1 + 2 * size_t(picture.height()));
    file.pieces.push_back(file.head);
    layout.appendRows(picture, 0, picture.height(), file.pieces);
    return file;
}

QImage LoadGraphicFile(const QString& fileName, bool thumbnail, PCDResolution resolution)
{
    // Asked first, so that a video is not read into memory only to be refused.
    const PictureFormat& codec = readableFormat(fileName);
    return decodePicture(readFile(fileName), codec.extension, thumbnail, resolution);
}

QImage LoadJpegFile(const QString& fileName, bool thumbnail)
{
    return decodePicture(readFile(fileName), "jpg", thumbnail);
}

void SaveGraphicFile(const QImage& picture, const QString& fileName, int jpegQuality, FileFor reader)
{
    // Encoding finishes or throws before the replacement begins, so a picture that cannot be
    // encoded leaves the old file as it was.
    replaceFileFor(reader, fileName, encodePicture(picture, fileName, jpegQuality));
}

bool canLoadPicture(const QString& format)
{
    const PictureFormat* codec = pictureFormatOf(format);
    return codec && codec->read;
}

// Stricter than being loadable: "tiff", "jp2" and "wmf" can be read but have no writer.
bool canSavePicture(const QString& format)
{
    const PictureFormat* codec = pictureFormatOf(format);
    return codec && codec->write;
}

QStringList loadablePictureExtensions()
{
    QStringList extensions;
    for (const PictureFormat& format : pictureFormats())
        if (format.read)
            extensions.append(format.extension);
    return extensions;
}

quint32 FileCRC32(const QString& fileName)
{
    // A folder gives 0 as well. The file is read into memory whole.
    return QFileInfo(fileName).isFile() ? crc32Of(readFile(fileName)) : 0;
}

} // namespace orvand
