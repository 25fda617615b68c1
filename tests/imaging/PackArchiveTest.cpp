/*
 * Exercises the archive that keeps a picture's first content beside its edited copy, both through
 * PackFile and readKeptOriginal and directly through TPackArchive. Tests share a fixture with a
 * scratch folder and an archive object that starts closed, so an archive must be created or opened
 * before entries can be handled. Damaged input comes from a builder that can put any value in a
 * field yet still gives a matching checksum. Besides the error raised, several tests check that
 * files already on disk keep their content.
 */
#include "imaging/codecs/ByteCursor.h"
#include "imaging/pack/KeptOriginal.h"
#include "platform/compression/Crc32.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QBuffer>
#include <QDir>
#include <gmock/gmock.h>

namespace orvand {
namespace {

// Compares the whole message, not a part of it; exceptions derived from Error match too.
auto failsWith(const char* text)
{
    return testing::ThrowsMessage<Error>(testing::StrEq(text));
}

// Describes an archive with one entry, by default a consistent one holding seven uncompressed
// bytes. A test overrides single fields to make one number disagree with the rest.
struct RawArchive {
    QByteArray name = "a.bmp";
    QByteArray path;
    QByteArray data = "content";
    qint32 osize = 7;
    qint32 csize = 7;
    quint32 crc = crc32Of("content");
    quint8 status = 1;
    qint32 count = 1;
    qint32 dataSize = 7;

    /// With a raw registry and a correct checksum, whatever the fields say.
    QByteArray bytes() const
    {
        // The order is content, then one entry, then a 36-byte trailer. Name and path each take a
        // length byte and 255 padded bytes, so neither may be longer than 255.
        QByteArray body = data;
        for (const QByteArray& text : {name, path})
            body += static_cast<char>(text.size()) + text.leftJustified(255, '\0');
        appendAs<quint32>(body, osize, csize, 0, crc);
        appendAs<quint8>(body, status, 0, 0, 0);
        // The checksum is computed as an argument, before the call appends anything, so it covers
        // the body without the trailer.
        appendAs<quint32>(body, crc32Of(body), count, 1, 0, dataSize, 0, 0, 0, 0);
        return body;
    }
};

class PackArchive : public testing::Test {
protected:
    // Creates missing folders and replaces an existing file, so a test can call it again to change
    // the content.
    QString file(const QString& name, const QByteArray& content) const
    {
        makeFolder(QFileInfo(folder + name).path());
        replaceFile(folder + name, content);
        return folder + name;
    }

    QByteArray contentOf(const QString& name)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        archive.ExtractStreamByName(buffer, name);
        return buffer.data();
    }

    const QString folder = scratchFolder() + '/';
    TPackArchive archive;
};

TEST_F(PackArchive, AKeptOriginalHasTheAgreedBytesAndComesBackWhole)
{
    const QByteArray original = QByteArray("röntgen ").repeated(500);
    const QString stored = file("7_1.jpg", "edited");
    const QString source = file("in/scan.bmp", original);
    const QString companion = file("in/scan.XNF", "[ImageInformation]");
    // With true the source is moved rather than copied: it disappears together with its .XNF
    // companion, but only after the archive holds it.
    ASSERT_TRUE(PackFile(stored, source, true));
    EXPECT_FALSE(QFile::exists(source) || QFile::exists(companion));

    // Reads the archive with Python's own struct and zlib, so a mistake made alike by writer and
    // reader would still show. A failed assert ends the script before it prints the expected line.
    const QByteArray described = runTool("python3", {"-c", R"(
import struct, sys, zlib
b = open(sys.argv[1], 'rb').read()
crc, count, version, rsize, dsize, packed, rest = struct.unpack('<I4iB15s', b[-36:])
name, path, osize, csize, start, sum, status, level, fill = struct.unpack('<256p256p3iIBBH', zlib.decompress(b[dsize:-36]))
data = zlib.decompress(b[:dsize])
assert crc == zlib.crc32(b[:-36]) and sum == zlib.crc32(data) and dsize + rsize + 36 == len(b) and csize == dsize
print(count, version, packed, any(rest), name, path, osize == len(data), start, status, level, fill))",
                                                     folder + "7_1.org"});
    EXPECT_EQ(described.trimmed(), "1 1 1 False b'7_1.bmp' b'' True 0 0 2 0");

    // The entry takes the stored picture's base name and the source's extension: 7_1 from 7_1.jpg
    // and .bmp from scan.bmp.
    EXPECT_EQ(readKeptOriginal(stored).fileName, "7_1.bmp");
    EXPECT_EQ(readKeptOriginal(stored).content, original);
    EXPECT_EQ(readFile(stored), "edited");
}

TEST_F(PackArchive, AFailureNeverCostsAFile)
{
    const QString stored = file("7_1.jpg", "original");
    // Source and stored picture are the same file under two spellings. Deleting the source after
    // packing would lose the picture, so the paths must be recognised as equal.
    ASSERT_TRUE(PackFile(stored, folder + "./7_1.jpg", true));
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_FALSE(PackFile(stored, folder + "missing.jpg", true));
    EXPECT_EQ(readKeptOriginal(stored).content, "original");

    QByteArray damaged = readFile(folder + "7_1.org");
    // One changed byte is enough to break the checksum. Reading must then fail and leave the
    // edited picture alone.
    damaged[2] = 'X';
    file("7_1.org", damaged);
    file("7_1.jpg", "edited");
    EXPECT_THAT([&] { readKeptOriginal(stored); }, failsWith("The archive file appears to be corrupted"));
    EXPECT_EQ(readFile(stored), "edited");
    EXPECT_THAT([&] { readKeptOriginal(folder + "7_2.jpg"); }, failsWith("Archive file not found"));
}

TEST_F(PackArchive, AnOriginalThatMovedIsNeverRestoredOverAnotherPicture)
{
    const QString other = file("7_1.jpg", "first patient");
    ASSERT_TRUE(PackFile(other, file("scan.jpg", "second patient"), false));
    QFile::rename(folder + "7_1.org", folder + "8_4.ORG");
    // The name follows the picture asked for, not the entry, which still says 7_1.jpg. Going by
    // the entry would aim the restored content at another picture.
    EXPECT_EQ(readKeptOriginal(folder + "8_4.jpg").fileName, "8_4.jpg");
    EXPECT_EQ(readFile(other), "first patient");
}

TEST_F(PackArchive, AddsUpdatesRenamesAndDeletesEntries)
{
    EXPECT_THAT([&] { archive.AddStream("a", "a"); }, failsWith("No archive is currently open"));
    EXPECT_THAT([&] { archive.CreateArchive(file("taken", "")); }, failsWith("File already exists"));
    archive.CreateArchive(folder + "x.org");
    archive.AddStream("Å.txt", QByteArray(900, 'a'));
    archive.AddFile(file("empty.txt", ""));
    // Entries are compared by file name without the folder, and ASCII case is ignored, so this
    // counts as a duplicate of empty.txt.
    EXPECT_THAT([&] { archive.AddFile(file("other/EMPTY.txt", "")); }, failsWith("File already exists"));
    EXPECT_EQ(archive.FileInArchive("å.txt"), -1) << "only ASCII letters are compared without case";

    QStringList logged;
    archive.OnErrorLogged = [&](const QString& message) { logged.append(message); };
    archive.RecursePaths = true;
    file("tree/deep/b.txt", "b");
    QStringList files{folder + "tree", "gone"};
    // A missing file is logged and does not stop the others. The list is emptied, including the
    // name that failed.
    archive.AddFiles(files);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(logged, QStringList{"Unable to open file (gone)"});

    // Here the list keeps what found no entry, so the caller can see what was not updated.
    files = {file("Å.TXT", "short"), "unmatched"};
    archive.UpdateFiles(files);
    EXPECT_EQ(files, QStringList{"unmatched"});
    // The entry at index 1 is empty.txt at this point; an index does not override a name that
    // differs.
    EXPECT_THAT([&] { archive.UpdateFile(folder + "Å.TXT", 1); }, failsWith("File not found in archive"));
    files = {"empty.txt"};
    archive.DeleteFiles(files);
    archive.RenameFileByName("b.txt", "c.txt");

    ASSERT_TRUE(archive.OpenArchive(folder + "x.org"));
    EXPECT_EQ(archive.FileCount(), 2);
    EXPECT_EQ(contentOf("Å.txt"), "short");
    EXPECT_EQ(contentOf("\\c.txt"), "b");
    // "short" takes five bytes, so the next entry starts at 5: updating and deleting leave no gap
    // where the 900 letters were.
    EXPECT_EQ(archive.GetFileItem(1).start, 5);
    EXPECT_EQ(archive.GetFileItem(1).Status, TFileStatus::fsStored);
    EXPECT_THAT([&] { archive.GetFileItem(2); }, failsWith("Index out of bounds"));

    const QString existing = file("out/Å.txt", "mine");
    // Refusing to replace one file skips that file alone; the other entry is still written.
    archive.OnReplaceFile = [](const QString&) { return false; };
    archive.ExtractAll(folder + "out");
    EXPECT_EQ(readFile(existing), "mine");
    EXPECT_EQ(readFile(folder + "out/c.txt"), "b");
}

TEST_F(PackArchive, ExtractionStaysInsideItsFolder)
{
    archive.ExtractWithPath = true;
    archive.OpenArchive(file("x.org", RawArchive{.name = "../../evil.bmp", .path = "C:\\..\\sub\\"}.bytes()));
    archive.ExtractAll(folder + "out/inner");
    // The drive is dropped, the parent step becomes an ordinary folder called "_..", and of the
    // name only its last part is used.
    EXPECT_EQ(readFile(folder + "out/inner/_../sub/evil.bmp"), "content");
}

TEST_F(PackArchive, NumbersThatDoNotFitTheFileAreRefused)
{
    // In turn: content longer than the data area, a negative size, more entries than the file has
    // room for, a count whose product with the entry size would overflow 32 bits, and a data area
    // past the end of the file.
    for (const RawArchive& raw : {RawArchive{.csize = 8}, RawArchive{.csize = -1}, RawArchive{.count = 2},
                                  RawArchive{.count = 0x7FFFFFFF}, RawArchive{.dataSize = 9999}}) {
        EXPECT_THAT([&] { parsePackArchive(raw.bytes()); }, failsWith("Unable to read archive file list"));
    }
    EXPECT_THAT([] { parsePackArchive("short"); }, failsWith("The archive file appears to be corrupted"));

    // The file has the entry's own name and lies in the target folder, so it shows whether
    // anything was written before the entry had been checked in full.
    const QString target = file("a.bmp", "kept");
    archive.CheckCRC = true;
    for (const RawArchive& raw :
         {RawArchive{.osize = 0x7FFFFFFF, .status = 0}, RawArchive{.osize = 8}, RawArchive{.crc = 1}}) {
        archive.OpenArchive(file("x.org", raw.bytes()));
        EXPECT_THAT([&] { archive.ExtractAll(folder); }, failsWith("File (0) is corrupt"));
        EXPECT_EQ(readFile(target), "kept");
    }
}

} // namespace
} // namespace orvand
