/*
 * Checks the picture codecs from both sides: pictures are written and read back, output of
 * ImageMagick, Netpbm and OpenJPEG programs is compared, and small hand-built byte streams pin
 * down single rules of a format. Results are compared with the generated source picture or with
 * worked-out pixel values, with a tolerance where a format loses colour. Empty, damaged or
 * unsuitable input must end in an exception rather than a crash or a null picture. One test lowers
 * a limit of the whole process and has to restore it before going on.
 */
#include "imaging/codecs/ByteCursor.h"
#include "imaging/codecs/Jpeg2000Bitmap.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/pixels/PixelTypes.h"
#include "platform/files/Files.h"
#include "platform/jpeg2000/Jpeg2000.h"
#include "support/imaging/Pictures.h"
#include "support/platform/Testing.h"

#include <QRandomGenerator>

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

namespace orvand {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

QByteArray asPpm(const QImage& picture)
{
    const QString file = scratchFolder() + "/source.ppm";
    picture.save(file);
    return readFile(file);
}

// Puts an 18-byte header before the pixel data: eight single bytes, four 16-bit words and two
// closing bytes. The colour map fields are zero, so pixels follow directly. Blanks in hexData may
// separate packets, since fromHex skips them.
QByteArray tga(int type, int bits, int descriptor, QSize size, const QByteArray& hexData)
{
    QByteArray bytes;
    appendAs<quint8>(bytes, 0, 0, type, 0, 0, 0, 0, 0);
    appendAs<quint16>(bytes, 0, 0, size.width(), size.height());
    appendAs<quint8>(bytes, bits, descriptor);
    return bytes + QByteArray::fromHex(hexData);
}

/// One inch by half an inch, with a red rectangle over its left half.
QByteArray metafile()
{
    // The placeable header ends with the XOR of the ten words before it: 0xCDD7 ^ 0x9AC6 is
    // 0x5711, the two 96s cancel out, and 48 makes it 0x5721. If a bound changes, the checksum
    // must follow.
    QByteArray bytes = QByteArray::fromHex("d7cdc69a");
    appendAs<quint16>(bytes, 0, 0, 0, 96, 48, 96, 0, 0, 0x5721);
    // Sizes count 16-bit words: this header's 9 and the records' 5, 5, 7, 4, 7 and 3 make the 40
    // stated here, and 7 is the longest record.
    appendAs<quint16>(bytes, 1, 9, 0x300, 40, 0, 1, 7, 0, 0);
    appendAs<quint16>(bytes, 5, 0, 0x020B, 0, 0);
    appendAs<quint16>(bytes, 5, 0, 0x020C, 48, 96);
    appendAs<quint16>(bytes, 7, 0, 0x02FC, 0, 0x00FF, 0, 0);
    appendAs<quint16>(bytes, 4, 0, 0x012D, 0);
    // Parameters run in reverse: bottom, right, top, left. The right edge at 48 leaves half of the
    // 96 units unpainted.
    appendAs<quint16>(bytes, 7, 0, 0x041B, 48, 48, 0, 0);
    appendAs<quint16>(bytes, 3, 0, 0);
    return bytes;
}

TEST(PictureFiles, WhatWeWriteIsReadBackByImageMagickAndByUs)
{
    const QImage colour = gradientPicture(67, 41);
    // 143 pixels have at most 143 colours, so a 256-entry table holds them exactly and the palette
    // formats can be held to a tolerance of 0.
    const QImage mapped = noisyPicture(13, 11).convertToFormat(QImage::Format_Indexed8);
    const std::tuple<QString, QImage, int> cases[] = {
        {"bmp", colour, 0},          {"PNG", colour, 0}, {"tif", colour, 0},  {"tga", colour, 0},
        {"pcx", colour, 0},          {"JPG", colour, 8}, {"jpeg", colour, 8}, {"gif", colour, 32},
        {"gif", to24Bit(mapped), 0}, {"bmp", mapped, 0}, {"tga", mapped, 0},  {"pcx", mapped, 0},
        {"gif", mapped, 0},
    };
    const QString folder = scratchFolder();
    for (const auto& [extension, picture, tolerance] : cases) {
        SCOPED_TRACE(qPrintable(QString("%1, depth %2").arg(extension).arg(picture.depth())));
        const QString file = folder + "/bild å." + extension;
        SaveGraphicFile(picture, file);
        EXPECT_LE(largestDifference(LoadGraphicFile(file), picture), tolerance);
        EXPECT_LE(largestDifference(readWithImageMagick(file), picture), tolerance);
    }
}

TEST(PictureFiles, AGreyPageGoesToItsBmpFileFromItsOwnRowsAndReadsBackEverywhere)
{
    const QString folder = scratchFolder();
    const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {7, 9}, {2480, 6}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        // Qt writes a row's padding as the picture holds it, so that must be zero to compare.
        const QImage noise =
            noisyPicture(size.width(), size.height()).convertToFormat(QImage::Format_Grayscale8);
        // Rounds up to whole groups of four bytes: width 5 gives 8 / 4 * 4 = 8, width 4 gives 7 /
        // 4 * 4 = 4.
        const qsizetype rowBytes = (size.width() + 3) / 4 * 4;
        std::vector<uchar> rows(size_t(rowBytes * size.height()));
        // The picture borrows the vector's memory, so rows must outlive it. The vector starts
        // zeroed, and copying width bytes to a row leaves its padding zero.
        QImage grey(rows.data(), size.width(), size.height(), rowBytes, QImage::Format_Grayscale8);
        for (int y = 0; y < size.height(); ++y)
            std::copy_n(noise.constScanLine(y), size.width(), grey.scanLine(y));
        grey.setDotsPerMeterX(11811);
        grey.setDotsPerMeterY(5906);
        // The pieces are views, and the second points into grey itself, so grey must stay alive
        // and unchanged until they are joined.
        const BmpPieces file = bmpPieces(grey);
        QByteArray written;
        for (const QByteArrayView piece : file.pieces)
            written += piece;
        EXPECT_EQ(written, encodePicture(grey, "bmp"));
        // The bottom row comes first, straight from the picture.
        EXPECT_EQ(file.pieces.at(1).data(),
                  reinterpret_cast<const char*>(grey.constScanLine(size.height() - 1)));

        const QString path = folder + QString("/grey%1.bmp").arg(size.width());
        replaceFile(path, written);
        EXPECT_EQ(largestDifference(readWithImageMagick(path), grey), 0);
        EXPECT_EQ(LoadGraphicFile(path).convertToFormat(QImage::Format_Grayscale8), grey);
    }
    // Other pictures are encoded whole.
    const QImage colour = gradientPicture(67, 41);
    const BmpPieces file = bmpPieces(colour);
    ASSERT_EQ(file.pieces.size(), 1U);
    EXPECT_EQ(file.pieces.front(), encodePicture(colour, "bmp"));
}

TEST(PictureFiles, ReadsWhatOtherProgramsWrite)
{
    const QImage colour = noisyPicture(45, 33);
    const QImage few = noisyPicture(9, 7);
    const QImage grey = greyLevels(3, {0, 10, 10, 200, 255, 255});
    const struct {
        QString extension;
        QImage picture;
        QStringList command;
        int tolerance = 0;
    } cases[] = {
        {"tga", colour, {"ppmtotga", "-rgb"}},
        {"tga", colour, {"ppmtotga", "-rgb", "-norle"}},
        {"tga", few, {"ppmtotga", "-cmap"}},
        {"pcx", colour, {"ppmtopcx", "-24bit"}},
        {"pcx", few, {"ppmtopcx", "-8bit"}},
        {"gif", few, {"pamtogif", "-transparent=" + QColor(few.pixel(0, 0)).name()}},
        {"bmp", few, {"ppmtobmp", "-bpp=8"}},
        {"bmp", colour, {"convert", "-", "bmp:-"}},
        {"png", grey, {"convert", "-", "-depth", "16", "-define", "png:bit-depth=16", "png:-"}},
        {"tiff", colour, {"convert", "-", "-compress", "lzw", "tiff:-"}},
        {"jp2", colour, {"convert", "-", "jp2:-"}},
        {"jpg",
         gradientPicture(40, 30),
         {"convert", "-", "-interlace", "plane", "-quality", "98", "jpg:-"},
         8},
        {"jpg",
         gradientPicture(40, 30),
         {"convert", "-", "-colorspace", "cmyk", "-quality", "98", "jpg:-"},
         12},
        {"tmb", grey, {"convert", "-", "-colorspace", "gray", "-quality", "100", "jpg:-"}, 2},
    };
    for (const auto& [extension, picture, command, tolerance] : cases) {
        SCOPED_TRACE(qPrintable(command.join(' ')));
        const QImage read = decodePicture(runTool(command[0], command.mid(1), asPpm(picture)), extension);
        EXPECT_LE(largestDifference(read, picture), tolerance);
    }
}

TEST(PictureFiles, ReportsWhatItCannotLoadOrSave)
{
    const QString folder = scratchFolder();
    EXPECT_THROW(LoadGraphicFile(folder + "/missing.bmp"), Error);
    // A refused save must leave an existing file alone. The ending tiff is turned down here
    // although tif can be written.
    replaceFile(folder + "/kept.tiff", "older");
    EXPECT_THROW(SaveGraphicFile(noisyPicture(2, 2), folder + "/kept.tiff"), EGraphicFormat);
    EXPECT_EQ(readFile(folder + "/kept.tiff"), "older");
    EXPECT_THROW(SaveGraphicFile({}, folder + "/empty.png"), EGraphicFormat);
    // A place too small for the picture is told in the user's words.
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // Going over the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write fails with an error that can be told to the user.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1000, normal.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const QString full = folder + "/full.bmp";
    const QString told = errorTold([&] { SaveGraphicFile(noisyPicture(100, 100), full); });
    // Restored before the checks, so that later writes are not cut off at 1000 bytes.
    setrlimit(RLIMIT_FSIZE, &normal);
    EXPECT_EQ(told, full + ": Filen är för stor");
    EXPECT_FALSE(QFile::exists(full));
    EXPECT_THROW(decodePicture(encodePicture(noisyPicture(2, 2), "png"), "txt"), EGraphicFormat);

    const std::pair<const char*, const char*> texts[] = {
        {"jpg", "JPEG loading error"},
        {"gif", "GIF loading error"},
        {"j2k", "JPEG loading error: Unknown JPEG 2000 file type"},
        {"tga", "Not supported or invalid TGA-File"},
        {"pcx", "Invalid PCX Version (Ver.5 needed)"},
    };
    // 200 bytes exceed the 18 of a TGA header and the 128 of a PCX header, so those two are
    // refused for their content, not for being cut short.
    for (const auto& each : texts)
        EXPECT_THAT([&] { decodePicture(QByteArray(200, 'x'), each.first); },
                    ThrowsMessage<EGraphicFormat>(StrEq(each.second)));

    replaceFile(folder + "/digits", "123456789");
    EXPECT_EQ(FileCRC32(folder + "/digits"), 0xCBF43926U);
    EXPECT_EQ(FileCRC32(folder + "/missing"), 0U);
}

TEST(PictureFiles, DamagedFilesAreRefusedAndNeverCrash)
{
    const QImage picture = noisyPicture(40, 30);
    QMap<QString, QByteArray> files{{"jp2", TJpeg2000Bitmap().SaveToStream(picture)}, {"wmf", metafile()}};
    for (const char* extension : {"bmp", "jpg", "png", "tga", "pcx", "tif"})
        files[extension] = encodePicture(picture, extension);

    QRandomGenerator random(1);
    for (const auto& [extension, bytes] : files.asKeyValueRange()) {
        SCOPED_TRACE(qPrintable(extension));
        EXPECT_THROW(decodePicture(bytes.left(bytes.size() * 2 / 3), extension), EGraphicFormat);
        EXPECT_THROW(decodePicture({}, extension), EGraphicFormat);
        for (int round = 0; round < 60; ++round) {
            QByteArray damaged = bytes;
            // Damage falls at the front, where the headers are. The minimum keeps the index inside
            // shorter files such as the metafile with its 102 bytes.
            damaged[random.bounded(std::min<int>(200, bytes.size()))] = static_cast<char>(random.generate());
            try {
                // A changed byte may do no harm, so a picture or an Error will do. Another kind of
                // exception fails the test.
                EXPECT_FALSE(decodePicture(damaged, extension).isNull());
            } catch (const Error&) {
            }
        }
    }
    EXPECT_EQ(decodePicture(files["jpg"].chopped(2), "jpg"), decodePicture(files["jpg"], "jpg"))
        << "only the end marker is missing";
}

TEST(PictureFiles, ThumbnailModeReducesJpegsAndShrinksTheRest)
{
    // A JPEG 600 wide becomes 75, an eighth, as a quarter would still be 150, while 560 stops at a
    // quarter with 140. The others are scaled until the longer side fits 170: 253 by 340 gives
    // 126.5, cut to 126, and a height of 1 is kept where 0.17 would vanish.
    const std::tuple<const char*, QSize, QSize> cases[] = {
        {"jpg", {600, 80}, {75, 10}},    {"jpg", {560, 80}, {140, 20}},  {"jpg", {140, 80}, {140, 80}},
        {"bmp", {100, 80}, {100, 80}},   {"png", {340, 170}, {170, 85}}, {"tga", {1000, 1}, {170, 1}},
        {"gif", {253, 340}, {126, 170}},
    };
    for (const auto& [extension, size, expected] : cases) {
        const QByteArray bytes = encodePicture(gradientPicture(size.width(), size.height()), extension);
        EXPECT_EQ(decodePicture(bytes, extension, true).size(), expected) << extension << ' ' << size.width();
    }
}

TEST(Tga, FollowsTheDescriptorAndCarriesPacketsOverRows)
{
    const auto levels = [](const QByteArray& bytes) { return levelsOf(decodePicture(bytes, "tga")); };
    EXPECT_EQ(levels(tga(3, 8, 0x20, {2, 2}, "01020304")), (QList{1, 2, 3, 4}));
    // Without 0x20 the first stored row is the bottom one. The 0x10 added in the next case makes
    // rows run from right to left.
    EXPECT_EQ(levels(tga(3, 8, 0x00, {2, 2}, "01020304")), (QList{3, 4, 1, 2}));
    EXPECT_EQ(levels(tga(3, 8, 0x30, {2, 2}, "01020304")), (QList{2, 1, 4, 3}));
    // 82 repeats 09 three times, which carries the run into the second row, and 00 announces one
    // literal pixel, 05.
    EXPECT_EQ(levels(tga(11, 8, 0x20, {2, 2}, "8209 0005")), (QList{9, 9, 9, 5}));
    EXPECT_EQ(levels(tga(10, 32, 0x20, {2, 1}, "01 01020380 04050600")), (QList{3, 6}));
    EXPECT_EQ(levels(tga(3, 1, 0x20, {3, 1}, "a0")), (QList{63, 0, 63}));
    // The bytes form 0x7FE1: red 31, green 31, blue 1. Five-bit values are multiplied by 8, so
    // full red is 248 and not 255.
    EXPECT_EQ(decodePicture(tga(2, 16, 0, {1, 1}, "e17f"), "tga").pixel(0, 0), qRgb(248, 248, 8));
    EXPECT_THROW(levels(tga(1, 4, 0, {2, 1}, "12")), EGraphicFormat);
    // The header promises 256 million pixels, but the data holds a single run of 128.
    EXPECT_THROW(levels(tga(10, 24, 0, {16000, 16000}, "ff000000")), EGraphicFormat);
    EXPECT_EQ(encodePicture(noisyPicture(2, 2), "tga").size(), 18 + 44 + 12);
}

TEST(Pcx, CodesRunsWithinRowsAndReadsThoseThatCrossThem)
{
    QImage row(102, 1, QImage::Format_Indexed8);
    row.setColorTable(greyPalette());
    row.fill(7U);
    row.setPixel(100, 0, 200);
    row.setPixel(101, 0, 191);
    // A run byte is 0xC0 plus a length of at most 63, so a hundred 7s become ff07 and e507, 63 +
    // 37. 200 is 0xC8 and would pass for a run byte, so it needs c1 before it; 191 is 0xBF and
    // stands alone. The closing 0c introduces the palette cut off here.
    EXPECT_EQ(encodePicture(row, "pcx").mid(128).chopped(768).toHex(), "ff07e507c1c8bf0c");

    const QByteArray header = encodePicture(noisyPicture(3, 2), "pcx").left(128);
    EXPECT_EQ(header[66], 3) << "rows are not padded";
    // Each row holds three reds, three greens and three blues. Runs of 4, 7 and 7 fill these 18
    // bytes, so the first row is 111 122 222 and the second 223 333 333, which gives the two
    // pixels below.
    const QImage crossing = decodePicture(header + QByteArray::fromHex("c401 c702 c703"), "pcx");
    EXPECT_EQ(crossing.pixel(0, 0), qRgb(1, 1, 2));
    EXPECT_EQ(crossing.pixel(1, 1), qRgb(2, 3, 3));
    EXPECT_THROW(decodePicture(runTool("ppmtopcx", {}, asPpm(greyLevels(2, {0, 255}))), "pcx"),
                 EGraphicFormat);
}

TEST(PhotoCd, ConvertsEachResolutionAndTurnsPortraitsUpright)
{
    // Exactly enough for the largest picture: 196608 + 768 * 512 * 3 / 2. One byte less is refused
    // at the end.
    QByteArray pac(786432, 100);
    for (const auto& [offset, width] : {std::pair{8192, 192}, {47104, 384}, {196608, 768}}) {
        pac[offset + width + 1] = 50;
        // Two rows of brightness are followed by one row of colour, half for each colour
        // component. The values 156 and 137 are the neutral ones, giving grey.
        pac.replace(offset + 2 * width, width,
                    QByteArray(width / 2, char(156)) + QByteArray(width / 2, char(137)));
        // One colour sample covers two by two pixels, so the second one tints pixel (3, 1) and
        // leaves (1, 1) grey.
        pac[offset + 2 * width + 1] = char(166);
    }
    pac[72] = 0x48;
    for (const auto& [resolution, width] :
         {std::pair{PCDResolution::Base16, 192}, {PCDResolution::Base4, 384}, {PCDResolution::Base, 768}}) {
        const QImage picture = decodePicture(pac, "pcd", false, resolution);
        EXPECT_EQ(picture.size(), QSize(width, width * 2 / 3));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(141, 141, 141));
        EXPECT_EQ(picture.pixel(1, 1), qRgb(70, 70, 70));
        EXPECT_EQ(picture.pixel(3, 1), qRgb(141, 137, 161));
    }
    pac[72] = 9;
    const QImage portrait = decodePicture(pac, "pcd");
    EXPECT_EQ(portrait.size(), QSize(512, 768));
    // Pixel (1, 1) of the lying picture lands here after a quarter turn to the left: 767 - 1 =
    // 766.
    EXPECT_EQ(portrait.pixel(1, 766), qRgb(70, 70, 70));
    EXPECT_THROW(decodePicture(pac.chopped(1), "pcd"), EGraphicFormat);
}

TEST(Jpeg2000Bitmap, ScalesShiftsAndExpandsComponents)
{
    using namespace jpeg2000;
    const auto load = [](ColourSpace space, std::vector<Component> parts) {
        return TJpeg2000Bitmap::LoadFromStream(encode({2, 1, space, std::move(parts)}, {Container::Jp2}));
    };
    const auto part = [](int left, int right) {
        return Component{.width = 2, .height = 1, .samples = {left, right}};
    };
    Component deep = part(4095, 2048);
    deep.precision = 12;
    // Scaled by 255 / 4095 and cut: 2048 gives 127.5 and so 127, where dropping four bits would
    // give 128.
    EXPECT_EQ(levelsOf(load(ColourSpace::Grey, {deep})), (QList{255, 127}));
    Component withSign = part(-128, 127);
    withSign.isSigned = true;
    EXPECT_EQ(levelsOf(load(ColourSpace::Grey, {withSign, part(1, 1)})), (QList{0, 255}));
    EXPECT_EQ(load(ColourSpace::Rgb, {part(1, 0), part(2, 0), part(3, 0), part(4, 0)}).pixel(0, 0),
              qRgba(1, 2, 3, 4));

    const auto chroma = [](int value) {
        return Component{.width = 1, .height = 1, .dx = 2, .samples = {value}};
    };
    // The single chroma sample spans both columns. Brightness 100 with a red difference of 178 -
    // 128 = 50 gives red 100 + 1.402 * 50 = 170.
    EXPECT_EQ(load(ColourSpace::Ycc, {part(50, 100), chroma(128), chroma(178)}).pixel(1, 0),
              qRgb(170, 64, 100));
}

TEST(Jpeg2000Bitmap, WritesFilesThatOpenJpegsOwnToolReads)
{
    const QImage picture = noisyPicture(200, 200);
    const QString folder = scratchFolder();
    replaceFile(folder + "/a.jp2", TJpeg2000Bitmap{.LosslessCompression = true}.SaveToStream(picture));
    runTool("opj_decompress", {"-i", folder + "/a.jp2", "-o", folder + "/a.ppm"});
    EXPECT_EQ(readWithImageMagick(folder + "/a.ppm"), picture);
    // Quality 80 aims at 120000 * 100 / 35^2 + 834 bytes.
    EXPECT_NEAR(TJpeg2000Bitmap().SaveToStream(picture).size(), 10630, 600);
}

TEST(Metafile, IsDrawnOnWhiteAtItsOwnSize)
{
    const QImage picture = decodePicture(metafile(), "wmf");
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(picture.pixel(20, 24), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(75, 24), qRgb(255, 255, 255));
}

} // namespace
} // namespace orvand
