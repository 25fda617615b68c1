/*
 * Checks the file side of imaging: names of side files, JPEG thumbnails, thumbnails made by
 * desktop tools, small judgements on names and colours, and the conversion between pictures and
 * raw bytes. Tests that need files write them into a scratch folder, and external programs produce
 * or inspect some of them. Within a test the steps often build on files left by earlier steps, so
 * their order matters.
 */
#include "imaging/files/ImageUtilities.h"
#include "imaging/files/SideFiles.h"
#include "imaging/files/Thumbnails.h"
#include "imaging/pixels/PixelBytes.h"
#include "platform/files/Files.h"
#include "support/imaging/Pictures.h"
#include "support/platform/Testing.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace orvand {
namespace {

TEST(SideFiles, ReplaceTheLastFourCharactersButNeverPartOfTheName)
{
    EXPECT_EQ(SideFiles::name("/a/7_1.jpg", SideFile::Original), "/a/7_1.org");
    // Four characters are cut even from a longer extension: "7_1.jpeg" loses "jpeg", keeps its
    // dot, and gains ".TMB", hence two dots. The next case has a short extension, where cutting
    // four would eat the 2 of "7_12", so only the extension goes.
    EXPECT_EQ(SideFiles::name("/a/7_1.jpeg", SideFile::Thumbnail), "/a/7_1..TMB");
    EXPECT_EQ(SideFiles::name("/a/7_12.ai", SideFile::Thumbnail), "/a/7_12.TMB");
    // The dot in the folder name must not be taken for the start of an extension.
    EXPECT_EQ(SideFiles::name("/a.dir/IM01", SideFile::DicomThumbnail), "/a.dir/IM01.DTM");
}

TEST(SideFiles, AreFoundAndRemovedInBothFormsAndAnyCase)
{
    const QString folder = scratchFolder();
    const QString picture = folder + "/Bild.jpeg";
    EXPECT_EQ(SideFiles::find(picture, SideFile::Thumbnail), std::nullopt);
    // Nothing is deleted between the rounds, so in the second one both forms exist and the two-dot
    // name must win. The single remove afterwards has to clear both, or the folder would not be
    // empty.
    for (const char* name : {"/BILD.tMb", "/Bild..tmb"}) {
        replaceFile(folder + name, "");
        EXPECT_EQ(SideFiles::findOrName(picture, SideFile::Thumbnail), folder + name);
    }
    EXPECT_TRUE(SideFiles::remove(picture, SideFile::Thumbnail));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(Thumbnails, Are170WideWithTheHeightRoundedToEven)
{
    const QString folder = scratchFolder();
    // Heights are 170 * height / width with ties going to the even number: 340x253 gives 126.5 and
    // so 126, while 340x255 gives 127.5 and so 128. 1000x2 gives 0.34, which is raised to 1
    // because a picture needs a row.
    const std::tuple<const char*, QSize, const char*> cases[] = {
        {"/a.bmp", {340, 253}, "JPEG 170x126 75"},   {"/a.png", {340, 255}, "JPEG 170x128 75"},
        {"/a.tga", {1000, 2}, "JPEG 170x1 75"},      {"/a.pcx", {17, 20}, "JPEG 170x200 75"},
        {"/a.jpg", {1400, 1001}, "JPEG 170x122 75"},
    };
    for (const auto& [name, size, expected] : cases) {
        SaveGraphicFile(gradientPicture(size.width(), size.height()), folder + name);
        ASSERT_TRUE(SaveResizedJpeg(folder + name, folder + "/a.TMB"));
        EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h %Q", folder + "/a.TMB"}), expected);
    }
    // Each round overwrites the same thumbnail, so this reads the one from the last case, 170x122.
    EXPECT_LT(largestDifference(LoadJpegFile(folder + "/a.TMB"), gradientPicture(170, 122)), 16);

    // With a picture passed in, the source path may be empty; 6x4 at width 300 becomes 300x200.
    EXPECT_TRUE(SaveResizedJpeg({}, folder + "/a.TMB", 300, 75, noisyPicture(6, 4)));
    EXPECT_EQ(LoadJpegFile(folder + "/a.TMB").size(), QSize(300, 200));
    // A source that cannot be read must also remove the earlier thumbnail, so that no stale one
    // remains.
    EXPECT_FALSE(SaveResizedJpeg(folder + "/missing.bmp", folder + "/a.TMB"));
    EXPECT_FALSE(QFile::exists(folder + "/a.TMB"));
}

TEST(Thumbnails, OfOtherFilesComeFromTheDesktopsThumbnailers)
{
    const QString entries =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/thumbnailers";
    makeFolder(entries);
    replaceFile(entries + "/video.thumbnailer", "[Thumbnailer Entry]\nMimeType=video/mp4;video/x-matroska;\n"
                                                "Exec=ffmpeg -i %i -frames:v 1 -vf scale=%s:-1 %o\n");
    const QString folder = scratchFolder();
    // The name contains a space, a placeholder of the Exec line and shell syntax. It must reach
    // the tool as one unchanged argument, neither expanded again nor run by a shell.
    const QString video = folder + "/klipp %o $(x).mkv";
    runTool("ffmpeg",
            {"-v", "error", "-f", "lavfi", "-i", "color=red:size=64x32:duration=0.1", "-c:v", "ffv1", video});

    const QImage picture = GetShellThumbnail(video);
    EXPECT_LT(largestDifference(picture, flatPicture(128, 64, qRgb(255, 0, 0))), 8);
    // Asking for the picture also leaves a side thumbnail beside the video, at 170 wide and the
    // same 2:1 shape.
    EXPECT_EQ(LoadJpegFile(SideFiles::name(video, SideFile::Thumbnail)).size(), QSize(170, 85));

    replaceFile(folder + "/notes.txt", "text");
    EXPECT_TRUE(GetShellThumbnail(folder + "/notes.txt").isNull());
}

TEST(ImageUtilities, JudgeNamesColoursAndPictures)
{
    for (const char* name : {"a.jpeg", "b.JP2", "c.dic"})
        EXPECT_TRUE(IsImageFile(name)) << name;
    for (const char* name : {"a.gif", "a.J", "a.jpg/b", "bmp"})
        EXPECT_FALSE(IsImageFile(name)) << name;
    EXPECT_TRUE(IsPlainName("1.2.840.100"));
    EXPECT_FALSE(IsPlainName(" 1.2.840.10 ") || IsPlainName("a long name.png") ||
                 IsPlainName("/pictures/7_1"));
    EXPECT_TRUE(IsNumeric("1.2"));
    EXPECT_FALSE(IsNumeric(" 1") || IsNumeric(""));

    EXPECT_EQ(ContrastColor(0xFFFFFFU), 0xC0C0C0U);
    EXPECT_EQ(ContrastColor(0xC0C0C0U), 0x808080U);
    EXPECT_EQ(ContrastColor(QColor(100, 100, 102)), QColor(Qt::white));
    // One step of blue crosses the threshold: a channel sum of 302 asks for white, 303 for black.
    EXPECT_EQ(ContrastColor(QColor(100, 100, 103)), QColor(Qt::black));

    const QImage placeholder = DrawErrorBitmap("/pictures/of/a/patient/7_1.jpg");
    EXPECT_EQ(placeholder.size(), QSize(123, 104));
    EXPECT_FALSE(IsBitmapBlack(placeholder));
    // Everything from row 30 down must be black, so the text has to fit into the rows above.
    EXPECT_TRUE(IsBitmapBlack(placeholder.copy(0, 30, 123, 74))) << "the text is shortened, not wrapped";
}

TEST(PixelBytes, FramesFollowEachOtherWithoutPadding)
{
    QImage picture = flatPicture(1, 2, qRgb(1, 2, 3));
    picture.setPixel(0, 1, qRgb(4, 5, 6));
    QByteArray buffer = BitmapToByteArray(picture);
    // Writing starts at offset 7 of a six-byte buffer, so the buffer grows and the gap at offset 6
    // becomes zero. The greys 2 and 5 are stored inverted, as 253 and 250.
    EXPECT_EQ(GrayBitmap32ToByteArray(picture, buffer, true, 7), 2);
    EXPECT_EQ(buffer.toHex(), "01020304050600fdfa");

    // The bytes come in blue, green, red order, with no padding after a row. Five bytes are one
    // short for two pixels and must throw.
    EXPECT_EQ(ConvertBitsToBitmap32(QByteArray::fromHex("030201060504"), {1, 2}), picture);
    EXPECT_THROW(ConvertBitsToBitmap32("12345", {1, 2}), Error);

    const QByteArray bmp = encodePicture(picture, "bmp");
    QImage target;
    // A BMP starts with a 14-byte file header and a 40-byte info header, so pixels begin at 54.
    // Rows are padded to four bytes, so four bytes hold just one of the two rows and are refused.
    EXPECT_FALSE(SetBitmapBits(target, bmp.mid(54, 4), bmp.mid(14, 40)));
    EXPECT_TRUE(SetBitmapBits(target, bmp.mid(54), bmp.mid(14, 40)));
    EXPECT_EQ(target, picture);
}

} // namespace
} // namespace orvand
