/*
 * Checks the DICOM data set, its codecs, its rendering and the network client against independent
 * programs: DCMTK's tools, GDCM and Orthanc. The file tests save an object, or let an outside tool
 * make one, and compare pixels, texts and syntaxes through the files of a scratch folder. The
 * network tests start their own servers, store, find and move through DicomClient, and stage
 * forged senders and peers that break off on loopback sockets. The tests of failures collect the
 * message and look for English words in it, since it is to be in Swedish.
 */
#include "platform/Error.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/dicom/net/Association.h"
#include "platform/files/Files.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/DicomServers.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvand {
namespace {

using enum TransferCode;

/// The words that DCMTK and the system use in their English texts.
bool hasEnglish(const QString& text)
{
    // The \b at both ends matches whole words, so that "in" is not found in the Swedish "inte".
    // "time ?out" covers both spellings.
    static const QRegularExpression words(
        R"(\b(the|an?|of|in|is|by|error|failed|failure|association|peer|time ?out|request|connection|)"
        R"(aborted|closed|network|occurred|routine|read|write|DIMSE|DUL|TCP|PDU|PDV|reset|refused)\b)",
        QRegularExpression::CaseInsensitiveOption);
    return text.contains(words);
}

class DicomFileTest : public testing::Test {
protected:
    /// The frame as DCMTK's own converter shows it.
    QImage shownByDcmtk(const QString& path, QStringList options = {})
    {
        // The picture is read into memory before the function returns, so two calls in one
        // expression can share shown.png. The conversion gives grey and colour pictures the same
        // four bytes per pixel, which largestDifference needs.
        runTool("dcmj2pnm", options << "+on" << path << folder + "/shown.png");
        return QImage(folder + "/shown.png").convertToFormat(QImage::Format_RGB32);
    }

    // Has to stay the first member: `in` and `out` are built from it, and members are initialised
    // in the order of declaration.
    const QString folder = scratchFolder();
    const QString in = folder + "/in.dcm";
    const QString out = folder + "/out.dcm";
};

// Compares the bytes at the same place in both images, so they must share one pixel format. A grey
// of 100 against 103 in a single pixel gives 3. Images of unequal size give 256, one more than two
// bytes can differ by, which fails every tolerance used here.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (qsizetype i = 0; i < a.sizeInBytes(); ++i)
        largest = std::max(largest, std::abs(a.constBits()[i] - b.constBits()[i]));
    return largest;
}

// A query at image level for one patient. PatientName is put in without a value, which in DICOM
// asks the server to fill it in; a UID left out likewise matches every image of the patient.
// Several UIDs can be passed in one string, joined by backslashes.
DicomDataSetPtr imageRequest(const QString& patientId, const QString& uid = {})
{
    const auto request = std::make_shared<DicomDataSet>();
    request->SetText(tags::QueryRetrieveLevel, "IMAGE");
    request->SetText(tags::PatientID, patientId);
    request->SetText(tags::PatientName, {});
    request->SetText(tags::SOPInstanceUID, uid);
    return request;
}

TEST_F(DicomFileTest, WritesEveryLosslessSyntaxSoThatGdcmGetsTheSamePixels)
{
    // Each suffix completes the UID 1.2.840.10008.1.2 that the file's header must name. The
    // implicit syntax is that UID itself and so has none.
    const std::pair<TransferCode, const char*> syntaxes[] = {
        {LittleEndianImplicit, ""},  {BigEndianExplicit, ".2"}, {JpegLosslessSV1, ".4.70"},
        {RleLossless, ".5"},         {JpegLsLossless, ".4.80"}, {Deflated, ".1.99"},
        {Jpeg2000Lossless, ".4.90"}, {Jpeg2000, ".4.91"}};
    for (const int bits : {8, 12, 24})
        for (const auto& [code, suffix] : syntaxes) {
            SCOPED_TRACE(testing::Message() << bits << " bits, code " << int(code));
            const auto object = TestObject{.bits = bits}.make();
            object->setIcon(TestObject{.size = {16, 12}}.picture());
            object->SaveToFile(out, code);

            // dcmdump prints the value between square brackets, and the two splits cut it out. -Un
            // makes it print the UID's number instead of its name.
            EXPECT_EQ(
                runTool("dcmdump", {"-Un", "+P", "0002,0010", out}).split('[').value(1).split(']').value(0),
                QByteArray("1.2.840.10008.1.2") + suffix);
            EXPECT_EQ(pixelsByGdcm(out), object->GetBytes(tags::PixelData));
            const auto loaded = DicomDataSet::LoadFromFile(out);
            EXPECT_EQ(loaded->GetTransferSyntax(), code);
            // The UID is that of a default object, whatever the bits, and a lossless save must not
            // give the object a new one.
            EXPECT_EQ(loaded->GetText(tags::SOPInstanceUID), TestObject().uid());
            EXPECT_EQ(loaded->frame().samples, object->frame().samples);
            // Loading no more than the header must still bring the icon along, uncoded and equal
            // to the picture it was set from.
            EXPECT_EQ(DicomDataSet::LoadFromFile(out, DicomDataSet::Extent::Header)->icon(),
                      (TestObject{.size = {16, 12}}.picture()));
            EXPECT_EQ(loaded->toFileBytes().size(), QFile(out).size());
        }
}

TEST_F(DicomFileTest, ReadsWhatOtherEncodersWriteAndCanUndoIt)
{
    // Each list is a program followed by its options; the input and output paths are appended
    // below. The last one writes implicit VR without preamble and file header, so the reader has
    // to recognise a bare data set.
    const std::vector<QStringList> encoders{{"gdcmconv", "--j2k"}, {"gdcmconv", "--jpegls"},
                                            {"gdcmconv", "--rle"}, {"gdcmconv", "--jpeg"},
                                            {"dcmconv", "+tb"},    {"dcmconv", "+ti", "-F"}};
    for (const int bits : {12, 24})
        for (const QStringList& encoder : encoders) {
            runTool(encoder.first(), encoder.mid(1) << TestObject{.bits = bits}.save(in) << out);
            SCOPED_TRACE(encoder.join(' ').toStdString() + " " + std::to_string(bits));
            const auto expected = TestObject{.bits = bits}.make();
            const auto loaded = DicomDataSet::LoadFromFile(out);
            EXPECT_EQ(loaded->frame().samples, expected->frame().samples);
            // Replaces the foreign encoding by plain samples in the same file. DCMTK can then show
            // both files, also where the encoder was JPEG 2000, and as nothing may be lost on the
            // way the pictures must be equal.
            loaded->SaveToFile(out, LittleEndianExplicit);
            EXPECT_EQ(shownByDcmtk(out), shownByDcmtk(in));
        }
}

TEST_F(DicomFileTest, LossyCodingShrinksTheFileSaysSoAndKeepsTheUid)
{
    const TestObject photo{.bits = 24, .size = {80, 64}};
    for (const TransferCode code : {JpegBaseline, Jpeg2000}) {
        const auto object = photo.make();
        object->SetJ2kRate(90);
        object->SaveToFile(out, code);
        // 80 x 64 pixels of three bytes take 15 360 bytes uncompressed, so a file below 5120 bytes
        // has shrunk to less than a third, header included.
        EXPECT_LT(QFile(out).size(), 80 * 64);
        // 0028,2110 is the standard's mark for pixels that have been through lossy compression. It
        // must be set on saving, as no later reader can tell from the pixels.
        EXPECT_EQ(dumpedAttribute(out, "0028,2110"), "01");
        EXPECT_EQ(dumpedAttribute(out, "0008,0018"), photo.uid());
        // Lossy coding changes the pixels, so each colour byte may be off by up to 12 of its 255
        // steps.
        EXPECT_LE(largestDifference(DicomDataSet::LoadFromFile(out)->frame().render(), photo.picture()), 12);
    }
}

TEST_F(DicomFileTest, ShowsGreyAndColourKindsAsDcmtkDoes)
{
    struct Case {
        int bits;
        std::vector<std::pair<DicomTag, QString>> changes;
        QStringList options;
    };
    // Two windows in one element, parted by a backslash. "+Wi 1" makes dcmj2pnm use the first, so
    // render() must pick that one too. By the standard's linear formula a centre of 300 and a
    // width of 900 make values up to -150 black and values above 749 white.
    const std::pair<DicomTag, QString> centre{tags::WindowCenter, "300\\10"};
    const std::pair<DicomTag, QString> width{tags::WindowWidth, "900\\20"};
    // Cases without a window are compared with "+Wm", which spans the least to the greatest value
    // in the frame. Those with windows vary what is applied around them: inversion, signed
    // samples, rescaling.
    const Case cases[] = {
        {12, {}, {"+Wm"}},
        {12, {centre, width}, {"+Wi", "1"}},
        {12, {centre, width, {tags::PhotometricInterpretation, "MONOCHROME1"}}, {"+Wi", "1"}},
        {12, {centre, width, {tags::PixelRepresentation, "1"}}, {"+Wi", "1"}},
        {12, {centre, width, {tags::RescaleSlope, "2"}, {tags::RescaleIntercept, "-1024"}}, {"+Wi", "1"}},
        {12, {{tags::BitsStored, "10"}, {tags::HighBit, "9"}}, {"+Wm"}},
        {24, {{tags::PlanarConfiguration, "1"}}, {}},
        {24, {{tags::PhotometricInterpretation, "YBR_FULL"}}, {}},
    };
    for (const Case& test : cases) {
        const auto object = TestObject{.bits = test.bits}.make();
        // Changes the description and leaves the stored samples as they are, so the picture may
        // turn out odd. What counts is that both programs read the same description in the same
        // way.
        for (const auto& [tag, value] : test.changes)
            object->SetText(tag, value);
        object->SaveToFile(out);
        // The message is the index of the case. It can be worked out from the addresses because
        // `test` is a reference into the array and not a copy.
        EXPECT_LE(largestDifference(object->frame().render(), shownByDcmtk(out, test.options)), 2)
            << &test - cases;
    }

    // dcmquant turns a colour object into one with a palette, so this covers the colour tables,
    // which the cases above leave out.
    runTool("dcmquant", {TestObject{.bits = 24}.save(in), out});
    EXPECT_LE(largestDifference(DicomDataSet::LoadFromFile(out)->frame().render(), shownByDcmtk(out)), 1);
}

/// Samples of one frame after the other, pixel by pixel, little endian.
template <typename Sample>
QByteArray rawSamples(QSize size, int frames, int channels, const std::function<Sample(int, int, int)>& value)
{
    QByteArray bytes;
    for (int frame = 0; frame < frames; ++frame)
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                for (int c = 0; c < channels; ++c) {
                    // Each later frame is the picture shifted by one column, so that two frames
                    // can be told apart.
                    const Sample sample = value(x + frame, y, c);
                    bytes.append(reinterpret_cast<const char*>(&sample), sizeof sample);
                }
    return bytes;
}

TEST_F(DicomFileTest, ShowsSamplesOfOneAndOf32BitsAsDcmtkDoes)
{
    // Objects that the program never writes itself: made by GDCM from raw samples, changed by DCMTK.
    struct Case {
        const char* name;
        QStringList format; ///< gdcmimg's
        QByteArray samples;
        QStringList changes; ///< dcmodify's
        QStringList options; ///< dcmj2pnm's
        // The most that a colour byte may differ from DCMTK's picture; 1 leaves room for rounding.
        int tolerance = 1;
        QSize size{64, 48};
        int frames = 1;
        /// The samples are packed bits, put in after GDCM has made an object of bytes.
        bool packed = false;
        // Lets DCMTK compress the object before it is loaded, which brings the RLE decoder into
        // the test.
        bool rle = false;
    };
    const QSize size{64, 48};
    // The sum passes 2^32 from column 34 on and starts again near zero: 34 x 7 919 000 is 269 246
    // 000, while 0xF0000000 lies 268 435 456 below the limit. One frame thus holds very large and
    // very small values, which go wrong if they are taken as signed or cut to fewer bits.
    const auto grey = rawSamples<quint32>(size, 1, 1, [](int x, int y, int) {
        return 0xF0000000u + quint32(x) * 7'919'000u + quint32(y) * 123'457u;
    });
    const auto signedGrey = rawSamples<qint32>(
        size, 1, 1, [](int x, int y, int) { return x * 50'000'000 - 1'600'000'000 + y * 7'777; });
    // The steps nearly fill 32 bits without passing them: column 63 gives 63 x 67 000 000 = 4 221
    // 000 000 and row 47 gives 47 x 89 000 000 = 4 183 000 000, both below 4 294 967 296. The
    // third channel falls from the greatest value, so mixed-up channels show.
    const auto colour = rawSamples<quint32>(size, 1, 3, [](int x, int y, int c) {
        return std::array{quint32(x) * 67'000'000u, quint32(y) * 89'000'000u,
                          0xFFFFFFFFu - quint32(x * y) * 1'000'000u}[c];
    });
    // More values than a grey frame has levels for.
    const QSize large{300, 240};
    // Each pixel is 1000 above the one before it, which makes 300 x 240 = 72 000 different values,
    // more than the 65 536 that 16 bits can tell apart.
    const auto manyValues = rawSamples<quint32>(
        large, 1, 1, [&](int x, int y, int) { return 0x80000000u + quint32(y * large.width() + x) * 1000u; });
    // Frames of 35 bits, so that the second and third begin inside a byte.
    QByteArray bits(14, '\0');
    // Three frames of 7 x 5 pixels make 105 bits, which take 14 bytes with 7 bits left over. The
    // first pixel goes into the lowest bit of a byte. The second frame begins at bit 35, which is
    // bit 3 of byte 4, and the third at bit 70, which is bit 6 of byte 8.
    for (int i = 0; i < 105; ++i)
        bits[i / 8] = char(bits[i / 8] | ((i % 3 == 0 || i % 7 == 2) << (i % 8)));

    const QStringList wide{"--depth", "32"};
    const QStringList wideSigned{"--depth", "32", "--sign", "1"};
    const QStringList wideColour{"--depth", "32", "--spp", "3"};
    const QStringList minMax{"+Wm"};
    const QStringList stored{"+Wi", "1"};
    // The windows are narrow against the 32-bit range, so lost low bits would show. A centre of 4
    // 200 000 000 with a width of 50 000 000 begins at 4 175 000 000, and in the top row of the
    // grey samples just columns 19 to 25 fall inside it.
    const Case cases[] = {
        // Like a segmentation, the object has no window. With none, every depth spans its stored range,
        // here 0 to 1; dcmj2pnm alone shows a set bit mid-grey by default, and is given that span.
        {.name = "1 bit",
         .format = {"--depth", "8"},
         .samples = bits,
         .changes = {"-m", "BitsAllocated=1", "-m", "BitsStored=1", "-m", "HighBit=0"},
         .options = {"+Ww", "1", "2"},
         .tolerance = 0,
         .size = {7, 5},
         .frames = 3,
         .packed = true},
        {.name = "32 bits", .format = wide, .samples = grey, .options = minMax},
        {.name = "32 bits, window",
         .format = wide,
         .samples = grey,
         .changes = {"-i", "WindowCenter=4200000000", "-i", "WindowWidth=50000000"},
         .options = stored},
        {.name = "32 bits, rescaled",
         .format = wide,
         .samples = grey,
         .changes = {"-i", "RescaleSlope=0.5", "-i", "RescaleIntercept=-1000", "-i",
                     "WindowCenter=2100000000", "-i", "WindowWidth=90000000"},
         .options = stored},
        {.name = "32 bits, signed", .format = wideSigned, .samples = signedGrey, .options = minMax},
        {.name = "32 bits, signed, inverted",
         .format = wideSigned,
         .samples = signedGrey,
         .changes = {"-m", "PhotometricInterpretation=MONOCHROME1", "-i", "WindowCenter=100000000", "-i",
                     "WindowWidth=1000000000"},
         .options = stored},
        {.name = "32 bits, many values",
         .format = wide,
         .samples = manyValues,
         .options = minMax,
         .size = large},
        {.name = "32 bits, RLE", .format = wide, .samples = grey, .options = minMax, .rle = true},
        {.name = "32-bit RGB", .format = wideColour, .samples = colour},
        {.name = "32-bit RGB, RLE", .format = wideColour, .samples = colour, .rle = true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString raw = folder + "/in.raw";
        const QString made = folder + "/made.dcm";
        const int pixels = test.size.width() * test.size.height() * test.frames;
        // For packed samples gdcmimg gets one zero byte per pixel, here 105, because it is told a
        // depth of 8 bits. That yields an object of the right shape, whose pixels are replaced
        // below.
        replaceFile(raw, test.packed ? QByteArray(pixels, '\0') : test.samples);
        QString shape = QString("%1,%2").arg(test.size.width()).arg(test.size.height());
        if (test.frames > 1)
            shape += QString(",%1").arg(test.frames);
        runTool("gdcmimg", QStringList(test.format) << "--size" << shape << "-i" << raw << "-o" << made);
        QStringList changes = test.changes;
        if (test.packed) {
            // gdcmimg is done with the raw file, so it can now carry the packed bits. -mf makes
            // dcmodify take the new value from a file, and the other changes declare the samples
            // as 1 bit deep.
            replaceFile(raw, test.samples);
            changes << "-mf"
                    << "PixelData=" + raw;
        }
        // -nb keeps dcmodify from leaving a backup file beside the object.
        if (!changes.isEmpty())
            runTool("dcmodify", QStringList{"-nb"} << changes << made);
        if (test.rle) {
            runTool("dcmcrle", {made, in});
            // QFile::rename does not replace a file that exists, so the uncompressed object has to
            // go first. From here on `made` is the RLE form.
            QFile::remove(made);
            QFile::rename(in, made);
            // Storing it again decompresses it.
            DicomDataSet::LoadFromFile(made)->SaveToFile(out, LittleEndianExplicit);
            EXPECT_EQ(pixelsByGdcm(out), test.samples);
        }

        const auto object = DicomDataSet::LoadFromFile(made);
        if (!test.packed) {
            // Stored as JPEG 2000, 32 bits could not be read again.
            QFile::remove(out);
            EXPECT_THROW(object->SaveToFile(out, Jpeg2000Lossless), Error);
            // What an earlier case had left at this path was removed above, so the check shows
            // that a refused save leaves no file behind.
            EXPECT_FALSE(QFile::exists(out));
        } else {
            // Every lossless form that a DICOM source may store in. A codec that holds no 1-bit samples
            // leaves them uncompressed, which every reader takes.
            const std::pair<TransferCode, TransferCode> forms[] = {
                {LittleEndianImplicit, LittleEndianImplicit},
                {Deflated, Deflated},
                {RleLossless, LittleEndianExplicit},
                {JpegLosslessSV1, LittleEndianExplicit},
                {Jpeg2000Lossless, LittleEndianExplicit}};
            for (const auto& [code, written] : forms) {
                SCOPED_TRACE(int(code));
                object->SaveToFile(out, code);
                // GDCM pads inflated bits, even DCMTK's own, so DCMTK unpacks the file for it.
                runTool("dcmconv", {"+te", out, in});
                EXPECT_EQ(pixelsByGdcm(in), test.samples);
                const auto loaded = DicomDataSet::LoadFromFile(out);
                EXPECT_EQ(loaded->GetTransferSyntax(), written);
                // Every frame is compared, as a wrong bit offset would show from the second one on
                // and not in the first.
                for (int frame = 0; frame < test.frames; ++frame)
                    EXPECT_EQ(loaded->frame(frame).render(), object->frame(frame).render()) << frame;
            }
        }
        for (int frame = 0; frame < test.frames; ++frame) {
            // dcmj2pnm counts frames from 1, frame() from 0.
            const QStringList options = QStringList(test.options) << "+F" << QString::number(frame + 1);
            EXPECT_LE(largestDifference(object->frame(frame).render(), shownByDcmtk(made, options)),
                      test.tolerance)
                << frame;
        }
    }
}

TEST_F(DicomFileTest, FindsEachFrameAndWindowsAnyRegion)
{
    const auto object = TestObject{.bits = 12}.make();
    // The pixels of a second object become frame 1 and NumberOfFrames is raised to match. The two
    // instances differ, so that reading the wrong frame is noticed.
    object->SetBytes(tags::PixelData,
                     TestObject{.instance = 500, .bits = 12}.make()->GetBytes(tags::PixelData), false);
    object->SetText(tags::NumberOfFrames, "2");
    for (const TransferCode code : {LittleEndianExplicit, JpegLosslessSV1, Jpeg2000Lossless}) {
        object->SaveToFile(out, code);
        const auto loaded = DicomDataSet::LoadFromFile(out);
        EXPECT_EQ(loaded->frame(1).samples,
                  (TestObject{.instance = 500, .bits = 12}.make()->frame().samples));
        // With two frames the indexes are 0 and 1, so 2 is the first that must be refused.
        EXPECT_THROW(loaded->frame(2), Error);
    }

    const DicomFrame frame = object->frame();
    const auto lut = frame.lut(VoiWindow{700, 300});
    // Rendering a region at another size must give what cropping and scaling the whole picture
    // gives. Here 20 x 10 pixels from (8, 4) are doubled to 40 x 20. QImage::scaled does not
    // smooth by default, so both must pick the same source pixels.
    EXPECT_EQ(frame.render(lut, {8, 4, 20, 10}, {40, 20}),
              frame.render(lut).copy(8, 4, 20, 10).scaled(40, 20));
}

TEST_F(DicomFileTest, RefusesFilesAndPixelDescriptionsThatLie)
{
    const QByteArray good = readFile(TestObject().save(in));
    // The 4000 zero bytes are long enough for the preamble of 128 bytes but lack the DICM mark
    // after it. The last case is a good file whose end is cut off, so its header still reads well.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not DICOM at all"), QByteArray(4000, '\0'), good.chopped(100)}) {
        replaceFile(out, bytes);
        const QString told = errorTold([&] { (void)DicomDataSet::LoadFromFile(out); });
        EXPECT_TRUE(told.startsWith(out + ": ")) << told.toStdString();
        // The path is left out of the check, since a folder's name may well hold one of the
        // English words.
        EXPECT_FALSE(hasEnglish(told.mid(out.size()))) << told.toStdString();
    }
    // Each changes one element of a good object. 60000 rows or nine frames claim more pixels than
    // are stored, zero columns leave none, and PALETTE COLOR calls for colour tables that are not
    // there.
    const std::pair<DicomTag, const char*> lies[] = {{tags::Rows, "60000"},
                                                     {tags::Columns, "0"},
                                                     {tags::NumberOfFrames, "9"},
                                                     {tags::SamplesPerPixel, "3"},
                                                     {tags::BitsAllocated, "64"},
                                                     {tags::PixelData, ""},
                                                     {tags::PhotometricInterpretation, "PALETTE COLOR"}};
    for (const TransferCode code : {LittleEndianExplicit, Jpeg2000Lossless})
        for (const auto& [tag, value] : lies) {
            TestObject().make()->SaveToFile(out, code);
            const auto object = DicomDataSet::LoadFromFile(out);
            // Set after loading, so that the loader cannot catch it: frame() or render() has to
            // notice, before it reads past the samples.
            object->SetText(tag, value);
            const QString told = errorTold([&] { (void)object->frame().render(); });
            // "no error" is the text for a call that threw nothing.
            EXPECT_NE(told, "no error") << value;
            EXPECT_FALSE(hasEnglish(told)) << told.toStdString();
        }
}

TEST_F(DicomFileTest, PixelsThatTheCodecCannotDecodeAreToldInSwedish)
{
    QByteArray bytes = TestObject{.bits = 24}.make()->toFileBytes(JpegLsLossless);
    // The scan ends a few bytes in, and zeros fill the fragment up to its length.
    const qsizetype scan = bytes.lastIndexOf("\xFF\xDA");
    const qsizetype end = bytes.lastIndexOf("\xFF\xD9");
    // Leaves room for a new end mark in the bytes scan + 20 and scan + 21 and for zeros after it.
    // A mark that is not found has the index -1, which this check and the next one stop.
    ASSERT_GT(end, scan + 24);
    ASSERT_GT(scan, 0);
    bytes.replace(scan + 20, 2, "\xFF\xD9");
    // Goes on to end + 2, so that the old end mark is wiped too and cannot be found by the
    // decoder. The number of bytes stays the same, so the lengths given in the file still hold and
    // the codec is what has to fail.
    std::fill(bytes.begin() + scan + 22, bytes.begin() + end + 2, '\0');
    replaceFile(out, bytes);
    const QString told = errorTold([&] { (void)DicomDataSet::LoadFromFile(out)->frame().render(); });
    EXPECT_NE(told, "no error");
    EXPECT_FALSE(hasEnglish(told)) << told.toStdString();
}

TEST_F(DicomFileTest, TextsSurviveInEveryCharacterSet)
{
    TestObject().save(out);
    EXPECT_EQ(dumpedAttribute(out, "0010,0010"), "Öberg^Åsa");

    const auto object = TestObject().make();
    // Latin-1 holds Öberg^Åsa but neither Ł nor ź, so the save has to find one character set for
    // both texts and recode the name that was there before.
    object->SetText(tags::InstitutionName, "Łódź");
    object->SaveToFile(out);
    EXPECT_EQ(dumpedAttribute(out, "0010,0010"), "Öberg^Åsa");
    EXPECT_EQ(dumpedAttribute(out, "0008,0080"), "Łódź");

    object->SetText(tags::PatientName, "Иванов");
    // The Cyrillic set has no place for Łódź, which would keep dcmconv from converting the object.
    object->remove(tags::InstitutionName);
    object->SaveToFile(in);
    // ISO_IR 144 is the Cyrillic set. dcmconv recodes the texts to it, so that the reader meets
    // Cyrillic bytes written by another program.
    runTool("dcmconv", {"+C", "ISO_IR 144", in, out});
    EXPECT_EQ(DicomDataSet::LoadFromFile(out)->GetText(tags::PatientName), "Иванов");
}

TEST_F(DicomFileTest, NamesAreReadInEveryCharacterSetThatAnObjectMayDeclare)
{
    // The standard's examples of Japanese, Korean and Chinese names, byte for byte, and Western ones
    // of a set called by code extensions.
    const std::tuple<const char*, QByteArray, QString> names[] = {
        {"\\ISO 2022 IR 87",
         "Yamada^Tarou=\x1b$B;3ED\x1b(B^\x1b$BB@O:\x1b(B=\x1b$B$d$^$@\x1b(B^\x1b$B$?$m$&\x1b(B",
         "Yamada^Tarou=山田^太郎=やまだ^たろう"},
        {"ISO 2022 IR 13\\ISO 2022 IR 87",
         "\xd4\xcf\xc0\xde^\xc0\xdb\xb3=\x1b$B;3ED\x1b(J^\x1b$BB@O:\x1b(J=\x1b$B$d$^$@\x1b(J^\x1b$B$?$m$&"
         "\x1b(J",
         "ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう"},
        {"\\ISO 2022 IR 87\\ISO 2022 IR 159", "Kou^Jou=\x1b$(D0!\x1b(B^\x1b$(D0\"\x1b(B", "Kou^Jou=丂^丄"},
        {"\\ISO 2022 IR 149",
         "Hong^Gildong=\x1b$)C\xfb\xf3^\x1b$)C\xd1\xce\xd4\xd7=\x1b$)C\xc8\xab^\x1b$)C\xb1\xe6\xb5\xbf",
         "Hong^Gildong=洪^吉洞=홍^길동"},
        {"\\ISO 2022 IR 58",
         "Zhang^XiaoDong=\x1b$)A\xd5\xc5^\x1b$)A\xd0\xa1\xb6\xab=", "Zhang^XiaoDong=张^小东="},
        {"\\ISO 2022 IR 87\\ISO 2022 IR 149", "\x1b$B;3ED\x1b(B^\x1b$)C\xc8\xab", "山田^홍"},
        {"GB18030", "Wang^XiaoDong=\xcd\xf5^\xd0\xa1\xb6\xab=", "Wang^XiaoDong=王^小东="},
        {"ISO_IR 192", "Wang^XiaoDong=\xe7\x8e\x8b^\xe5\xb0\x8f\xe6\x9d\xb1=", "Wang^XiaoDong=王^小東="},
        {"ISO 2022 IR 100", "Buc^J\xe9r\xf4me", "Buc^Jérôme"},
        {"ISO_IR 126", "\xc4\xe9\xef\xed\xf5\xf3\xe9\xef\xf2", "Διονυσιος"},
        {"ISO_IR 138", "\xf9\xf8\xe5\xef^\xe3\xe1\xe5\xf8\xe4", "שרון^דבורה"},
    };
    const QString dump = folder + "/name.txt";
    // A declaration that begins with a backslash has an empty first value. That leaves the default
    // ASCII set in force until an escape sequence in the text calls one of the others.
    for (const auto& [declared, bytes, name] : names) {
        SCOPED_TRACE(declared);
        // The name goes into the dump as raw bytes, next to the set that it is declared in. The
        // texts in this source are UTF-8, so just the expected name may be written as readable
        // characters.
        replaceFile(dump, "(0008,0005) CS [" + QByteArray(declared) +
                              "]\n(0008,0018) UI [1.2.3]\n(0010,0010) PN [" + bytes + "]\n");
        runTool("dump2dcm", {dump, in});
        const auto object = DicomDataSet::LoadFromFile(in);
        EXPECT_EQ(object->GetText(tags::PatientName), name);
        // A text that the declared set cannot hold makes the whole object UTF-8, the name as it reads.
        object->SetText(tags::InstitutionName, "Tandvården i Łódź");
        object->SaveToFile(out);
        EXPECT_EQ(dumpedAttribute(out, "0010,0010"), name);
    }
}

TEST(DicomDictionaryTest, KnowsOldAndNewKeywords)
{
    // The current keyword, the old possessive one and one all in capitals must lead to the same
    // tag.
    for (const char* keyword : {"PatientName", "PatientsName", "PATIENTNAME"})
        EXPECT_EQ(DicomDictionary::TagOfKeyword(keyword), tags::PatientName);
    EXPECT_EQ(DicomDictionary::TagOfKeyword("PatientsSex"), tags::PatientSex);
    EXPECT_EQ(DicomDictionary::TagOfKeyword("PatientSex"), tags::PatientSex);
    // A keyword that is not known gives an empty result instead of some tag, and below an unknown
    // tag gives an empty name. Neither throws.
    EXPECT_FALSE(DicomDictionary::TagOfKeyword("Nonsense"));
    EXPECT_EQ(DicomDictionary::GetName({0x0010, 0x7777}), "");
    EXPECT_EQ(DicomDictionary::GetVR(tags::StudyDate), "DA");
}

TEST(DicomClientTest, StoresFindsAndMovesWithOrthanc)
{
    const OrthancServer server;
    DicomClient client(server.peer);
    const TestObject stored{.bits = 12};
    client.StoreToServer(*stored.make(), Jpeg2000Lossless);
    // JSON may carry the letters as they are or as escapes, and either form shows that the name
    // arrived whole.
    EXPECT_TRUE(QString::fromUtf8(server.get("/patients?expand")).contains("Öberg^Åsa") ||
                server.get("/patients?expand").contains("\\u00d6berg^\\u00c5sa"));

    const auto answers = client.Find(*imageRequest(stored.patientId));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->GetText(tags::PatientName), "Öberg^Åsa");

    // In a move the server opens an association of its own to localPort and delivers the objects
    // there, so the client has to listen on that port while it waits for the answer.
    const auto moved = client.Move(*imageRequest(stored.patientId, stored.uid()), server.localPort);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->GetTransferSyntax(), Jpeg2000Lossless);
    EXPECT_EQ(moved[0]->frame().samples, stored.make()->frame().samples);

    // Does two jobs. That it can take the port shows that the first move has closed its listener,
    // and while it holds the port the next move cannot listen and must throw.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::AnyIPv4, server.localPort)) << "the receiver still listens";
    EXPECT_THROW(client.Move(*imageRequest(stored.patientId, stored.uid()), server.localPort), Error);
    // The title of the called server is wrong here, so the association is refused before the echo
    // is asked.
    EXPECT_THROW(DicomClient({"ORVAND", "WRONG", server.peer.host, server.peer.port}).Echo(), Error);
}

TEST(DicomClientTest, TheReceiverLetsInOnlyTheServerByItsAddressAndTitleAndOnlyWhenCalledByItsOwn)
{
    const int port = freePort();
    toolkit::Network network(port);
    const QList<QHostAddress> here{QHostAddress("127.0.0.1")};
    // The first case meets all conditions. Each of the others breaks one: the title that is
    // called, the title of the caller, its address, and last a list without any address, which
    // must let in nobody.
    const struct {
        QString called;
        QString calling;
        QList<QHostAddress> addresses;
        bool accepted;
    } cases[] = {{"ORVAND", "ARCHIVE", here, true},
                 {"SOMEBODY", "ARCHIVE", here, false},
                 {"ORVAND", "INTRUDER", here, false},
                 {"ORVAND", "ARCHIVE", {QHostAddress("192.0.2.7")}, false},
                 {"ORVAND", "ARCHIVE", {}, false}};
    for (const auto& [called, calling, addresses, accepted] : cases) {
        QProcess caller;
        caller.start(outsideProgram("echoscu"),
                     {"-aet", calling, "-aec", called, "127.0.0.1", QString::number(port)});
        // The caller is a process of its own, so its connection has to reach the listener before
        // an accept makes sense.
        ASSERT_TRUE(toolkit::waitForData({network.listeningSocket()}, 60, {}));
        EXPECT_EQ(toolkit::Association::accept(network, {"ORVAND", "ARCHIVE", addresses}) != nullptr,
                  accepted)
            << called.toStdString() << " called by " << calling.toStdString();
        caller.waitForFinished();
    }
}

/// The established connections to `port`, accepted or still waiting to be, from `source` if it is given.
QString connectionsTo(int port, const QStringList& source = {})
{
    // -p adds the owning process as "pid=…", which the callers search for. -H leaves out the
    // heading, so that an empty text means no connection.
    return runTool("ss", QStringList{"-Htnp", "state", "established"}
                             << source << QStringList{"dport", "=", ":" + QString::number(port)});
}

/// Whether `processes` all hold a connection to one of the ports.
bool allConnectedTo(const QList<int>& ports, const std::vector<std::unique_ptr<QProcess>>& processes)
{
    QString connections;
    for (const int port : ports)
        connections += connectionsTo(port);
    return std::ranges::all_of(processes, [&](const auto& process) {
        // The comma ends the number, so that process 123 is not found in "pid=1234,".
        return connections.contains(QString("pid=%1,").arg(process->processId()));
    });
}

/// Passes one connection made to `port()` on to `target` on this machine, from another of its addresses:
/// what a sender elsewhere on the network that forges the server's title looks like to the listener.
class RelayFromAnotherAddress {
public:
    explicit RelayFromAnotherAddress(int target) : target_(target)
    {
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        const sockaddr_in here = address(0);
        bind(listener_, reinterpret_cast<const sockaddr*>(&here), sizeof here);
        listen(listener_, 1);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length);
        port_ = ntohs(bound.sin_port);
        // Started last, when the listener is ready and port_ is set. A caller may connect even
        // before relay() accepts, as the system holds the connection in the queue.
        thread_ = std::jthread([this] { relay(); });
    }
    // Wakes a relay() that still waits in accept. Without it the join in the thread's destructor,
    // which runs next, would not return if nobody had called.
    ~RelayFromAnotherAddress() { ::shutdown(listener_, SHUT_RDWR); }

    int port() const { return port_; }

private:
    static sockaddr_in address(int port, const char* host = "127.0.0.1")
    {
        sockaddr_in result{};
        result.sin_family = AF_INET;
        result.sin_port = htons(port);
        inet_pton(AF_INET, host, &result.sin_addr);
        return result;
    }

    /// A connection from 127.0.0.2 to the target, as soon as it listens, so that a sender that was
    /// started first gets there before anyone else.
    int connectToTarget() const
    {
        const sockaddr_in from = address(0, "127.0.0.2"), to = address(target_);
        // Connecting fails until the move under test begins to listen, so it is tried again for up
        // to 60 seconds.
        for (const QDeadlineTimer deadline(60'000); !deadline.hasExpired();) {
            const int outgoing = socket(AF_INET, SOCK_STREAM, 0);
            if (bind(outgoing, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
                connect(outgoing, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
                return outgoing;
            // A socket whose connect failed is not used again; each attempt takes a new one.
            close(outgoing);
            // Gives way without sleeping, since a pause could let another sender reach the
            // listener first.
            std::this_thread::yield();
        }
        return -1;
    }

    // Runs in thread_, serves one caller, and hands bytes both ways until either side ends. It
    // closes all three sockets itself.
    void relay()
    {
        // The caller is taken in before the target is tried, so the sender can be started well
        // before the move and waits here, connected.
        const int incoming = accept(listener_, nullptr, nullptr);
        const int outgoing = incoming < 0 ? -1 : connectToTarget();
        if (outgoing < 0) {
            ADD_FAILURE() << "no connection from 127.0.0.2";
        } else {
            // Entry 0 is the sender and entry 1 the target, so 1 - i below is the other side. The
            // loop also ends when both are silent for 60 seconds.
            pollfd ends[] = {{incoming, POLLIN, 0}, {outgoing, POLLIN, 0}};
            char buffer[16384];
            for (bool open = true; open && poll(ends, 2, 60'000) > 0;) {
                for (int i = 0; i < 2 && open; ++i) {
                    // A side that has hung up reports that here even though just POLLIN was asked
                    // for. The read then gives 0, which ends the loop.
                    if (ends[i].revents == 0)
                        continue;
                    const ssize_t bytes = read(ends[i].fd, buffer, sizeof buffer);
                    // The end of either side, an error or a send that takes less than the whole
                    // ends both directions. MSG_NOSIGNAL turns a write to a closed connection into
                    // an error; otherwise SIGPIPE would end the test program.
                    open = bytes > 0 && ::send(ends[1 - i].fd, buffer, bytes, MSG_NOSIGNAL) == bytes;
                }
            }
        }
        for (const int end : {incoming, outgoing, listener_})
            if (end >= 0)
                close(end);
    }

    const int target_;
    const int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
    // The last member, so that it is destroyed first: the thread is joined while the fields that
    // it uses still exist.
    std::jthread thread_;
};

TEST(DicomClientTest, AMoveTakesOnlyTheFirstOfTheAskedObjectsAndOnlyFromTheServer)
{
    const OrthancServer server;
    DicomClient client(server.peer);
    // Set for the limit on a single object: 400 x 400 pixels of at least one byte are 160 000
    // bytes uncompressed and go over it.
    client.largestObject = 100'000;
    const TestObject first{.instance = 1}, second{.instance = 2};
    for (const TestObject& object : {first, second})
        client.StoreToServer(*object.make(), LittleEndianExplicit);

    // Asked for, but not on the server: only another sender on the network could bring them, each of
    // the same patient.
    const TestObject early{.instance = 3}, late{.instance = 3, .size = {32, 32}}, unasked{.instance = 4},
        huge{.instance = 5, .size = {400, 400}}, intruding{.instance = 6}, elsewhere{.instance = 7};
    // A forged copy of one that the server sends too, by another address under the server's title, which
    // calls as soon as the move listens and so comes before the server's.
    const TestObject forged{.instance = 2, .size = {32, 32}};
    const QString folder = scratchFolder() + '/';
    // The number in front of the UID keeps apart two objects of one call that share a UID, as
    // `early` and `late` do. storescu sends the files in the order of its arguments, which decides
    // which of the two comes first.
    const auto files = [&](std::initializer_list<const TestObject*> objects) {
        QStringList paths;
        for (const TestObject* object : objects)
            paths << object->save(folder + QString::number(paths.size()) + object->uid() + ".dcm");
        return paths;
    };
    // Made before the forger, which needs its port. It starts trying to reach localPort once the
    // forger has connected.
    const RelayFromAnotherAddress relay(server.localPort);
    const auto sender = [&](const QString& title, int port) {
        return QStringList{"-aet", title, "-aec", "ORVAND", "127.0.0.1", QString::number(port)};
    };
    // Each refusal cuts the sender's association, so each is tried by a sender of its own.
    const QStringList arguments[] = {sender("ARCHIVE", server.localPort) << files({&early, &late}),
                                     sender("ARCHIVE", server.localPort) << files({&unasked}),
                                     sender("ARCHIVE", server.localPort) << files({&huge}),
                                     sender("INTRUDER", server.localPort) << files({&intruding})};
    QProcess forger;
    forger.start(outsideProgram("storescu"), sender("ARCHIVE", relay.port()) << files({&forged, &elsewhere}));
    ASSERT_TRUE(forger.waitForStarted());
    // With the forger waiting in the relay, nothing but the relay's own connect is left to do when
    // the move starts to listen. That is what brings the forged copy there ahead of the server's.
    ASSERT_TRUE(eventually(
        [&] { return connectionsTo(relay.port()).contains(QString("pid=%1,").arg(forger.processId())); }));

    // They call while the move is under way, and have come through before it can end.
    std::vector<std::unique_ptr<QProcess>> senders;
    // Given to the moving client as a callback. It is called again and again, so the senders are
    // started on the first call, while the list is still empty, and later calls return at once.
    const auto pushDuringTheMove = [&] {
        if (!senders.empty())
            return false;
        for (const QStringList& each : arguments) {
            senders.push_back(std::make_unique<QProcess>());
            senders.back()->start(outsideProgram("storescu"), each);
            senders.back()->waitForStarted();
        }
        // The move does not go on while this callback runs. It returns when ss shows every sender
        // connected to the listener, and the relay too from its other address, so none of them can
        // come too late to be judged.
        EXPECT_TRUE(eventually([&] {
            return allConnectedTo({server.localPort, relay.port()}, senders) &&
                   !connectionsTo(server.localPort, {"src", "127.0.0.2"}).isEmpty();
        }));
        return false;
    };
    DicomClient mover(server.peer, pushDuringTheMove);
    mover.largestObject = client.largestObject;
    QStringList asked;
    // `unasked` is left out on purpose. The UIDs of `huge`, `intruding` and `elsewhere` are asked
    // for, so that size, title and address are the sole grounds for turning each of them away.
    for (const TestObject* object : {&first, &second, &early, &huge, &intruding, &elsewhere})
        asked << object->uid();
    const auto moved = mover.Move(*imageRequest(first.patientId, asked.join('\\')), server.localPort);
    for (const auto& sender : senders)
        sender->waitForFinished();
    forger.waitForFinished();

    QStringList uids;
    for (const auto& object : moved)
        uids << object->GetText(tags::SOPInstanceUID);
    // `early` was not sent by the server, yet it is kept: it was asked for and comes from the
    // server's address under the server's title, which is all that the receiver can go by.
    EXPECT_THAT(uids, testing::UnorderedElementsAre(first.uid(), second.uid(), early.uid()));
    const auto kept = std::ranges::find_if(moved, [&](const DicomDataSetPtr& object) {
        return object->GetText(tags::SOPInstanceUID) == early.uid();
    });
    ASSERT_NE(kept, moved.end());
    // `early` and `late` share a UID but differ in size, so the picture tells which of them was
    // kept. The same holds for `second` and its forged copy below.
    EXPECT_EQ((*kept)->frame().render(), early.picture()) << "the first to come is kept";
    const auto fromTheServer = std::ranges::find_if(moved, [&](const DicomDataSetPtr& object) {
        return object->GetText(tags::SOPInstanceUID) == second.uid();
    });
    ASSERT_NE(fromTheServer, moved.end());
    EXPECT_EQ((*fromTheServer)->frame().render(), second.picture()) << "only the server's copy is kept";
    // The second of one that was asked for, and one that was not, are cut off unread, not answered.
    // The sender learns of the cut as an abort, or as a broken pipe when it was still writing the object.
    for (const auto& cut : {senders[0].get(), senders[1].get()})
        EXPECT_THAT(cut->readAllStandardError().toStdString(),
                    testing::AllOf(testing::AnyOf(testing::HasSubstr("Peer aborted Association"),
                                                  testing::HasSubstr("Broken pipe")),
                                   testing::Not(testing::HasSubstr("Store Response"))));
    // The server's own title does not let in another address, which is dropped before its request is read.
    EXPECT_THAT(forger.readAllStandardError().toStdString(),
                testing::HasSubstr("Association Request Failed: 0006:0317 Peer aborted Association"));
}

TEST(DicomClientTest, AListenerThatIsAlwaysCalledDoesNotKeepTheOtherSocketsWaiting)
{
    // A stranger's calls that are never done, as a flood keeps the listener: it is ready at every look.
    const int port = freePort();
    toolkit::Network network(port);
    QTcpSocket stranger;
    stranger.connectToHost("127.0.0.1", quint16(port));
    ASSERT_TRUE(stranger.waitForConnected());
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_EQ(write(pair[1], "x", 1), 1);
    // The first two have something to read: the stranger's call and the byte written above, which
    // arrives at pair[0]. Nothing was sent the other way, so pair[1] is not ready.
    const std::vector<int> sockets{network.listeningSocket(), pair[0], pair[1]};

    // The search begins after the socket served last and wraps around. After 0 it starts at 1,
    // which is ready. After 1 it starts at 2, finds nothing and wraps to 0. After 2 it starts at
    // 3, past the end, and so at 0.
    const struct {
        std::size_t servedLast;
        std::size_t next;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& [servedLast, next] : cases)
        EXPECT_EQ(toolkit::waitForData(sockets, 1, {}, servedLast + 1), next) << servedLast;
    close(pair[0]);
    close(pair[1]);
}

TEST(DicomClientTest, AMoveHoldsNoMoreThanItsTotalAndCutsTheServerOffOnceItIsReached)
{
    const OrthancServer server;
    DicomClient client(server.peer);
    const TestObject first{.instance = 1}, second{.instance = 2};
    for (const TestObject& object : {first, second})
        client.StoreToServer(*object.make(), LittleEndianExplicit);
    // The length of a saved file stands in for what one object takes up in the move; the two
    // objects differ in nothing but their instance.
    const qint64 bytes = QFile(first.save(scratchFolder() + "/first.dcm")).size();

    // Room for one of the two, whichever comes first, and each well under the limit of one object.
    client.largestObject = 10 * bytes;
    // If a file took 10 000 bytes, the limit would be 15 000: the first object fits, and the
    // second would bring the total to 20 000.
    client.largestMove = bytes * 3 / 2;
    const auto moved = client.Move(
        *imageRequest(first.patientId, QStringList{first.uid(), second.uid()}.join('\\')), server.localPort);
    // Reaching the total does not make the move fail: it returns what it had by then.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_THAT(moved.front()->GetText(tags::SOPInstanceUID), testing::AnyOf(first.uid(), second.uid()));
}

TEST(DicomClientTest, AMoveAfterTheServerEndedTheIdleAssociationGoesOnAFreshOne)
{
    // Ends an association on which nothing is asked for a second.
    const OrthancServer server("ORVAND", true, 1);
    const TestObject first{.instance = 1}, second{.instance = 2};
    for (const TestObject& object : {first, second})
        server.store(*object.make());
    // One client for both moves, so that the second would go out on the association the server has
    // ended in the meantime.
    DicomClient client(server.peer);
    int ended = 0;
    for (const TestObject& object : {first, second}) {
        const auto moved = client.Move(*imageRequest(object.patientId, object.uid()), server.localPort);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved.front()->GetText(tags::SOPInstanceUID), object.uid());
        // Waits until the log tells of one more ended association than in the rounds before.
        // Without this the next move could still catch the old one alive.
        ASSERT_TRUE(eventually([&] { return server.log().count("aborting association") > ended; }));
        ++ended;
    }
}

TEST(DicomClientTest, ConvertsWithoutLossToTheOneSyntaxThatAServerTakesAndNeverToALossyOneUnasked)
{
    const QString jpegLossless = "1.2.840.10008.1.2.4.70";
    const QString jpegBaseline = "1.2.840.10008.1.2.4.50";
    // `asked` is what the sender wants, and `stored` what must arrive at a server that takes
    // nothing but `accepted`. In the last case but one the server lists lossy baseline first, yet
    // the lossless form has to be chosen. In the last one the lossy form was asked for outright.
    const struct {
        QStringList accepted;
        TransferCode asked;
        QString stored;
    } cases[] = {{{jpegLossless}, Deflated, jpegLossless},
                 {{"1.2.840.10008.1.2.4.57"}, Deflated, "1.2.840.10008.1.2.4.57"},
                 {{"1.2.840.10008.1.2.4.80"}, Jpeg2000Lossless, "1.2.840.10008.1.2.4.80"},
                 {{"1.2.840.10008.1.2.5"}, LittleEndianImplicit, "1.2.840.10008.1.2.5"},
                 {{"1.2.840.10008.1.2.4.90"}, Deflated, "1.2.840.10008.1.2.4.90"},
                 {{jpegBaseline, jpegLossless}, Deflated, jpegLossless},
                 {{jpegBaseline}, JpegBaseline, jpegBaseline}};
    for (const auto& [accepted, asked, stored] : cases)
        for (const int bits : {8, 12, 24}) {
            // Baseline JPEG holds no more than 8 bits.
            if (bits == 12 && asked == JpegBaseline)
                continue;
            SCOPED_TRACE(accepted.join(' ').toStdString() + ", " + std::to_string(bits) + " bits");
            const StoreServer server(kSecondaryCaptureClass, accepted);
            const TestObject object{.bits = bits};
            DicomClient(server.peer).StoreToServer(*object.make(), asked);
            ASSERT_EQ(server.files().size(), 1);
            const QString file = server.files().front();
            EXPECT_EQ(dumpedAttribute(file, "0002,0010"), stored);
            EXPECT_EQ(dumpedAttribute(file, "0008,0018"), object.uid());
            // Baseline JPEG changes the pixels, so they are compared for the lossless forms alone.
            if (stored != jpegBaseline) {
                EXPECT_EQ(pixelsByGdcm(file), object.make()->GetBytes(tags::PixelData));
                // The conversion adds no fault to what the test object lacks.
                EXPECT_EQ(iodErrors(file), iodErrors(object.save(scratchFolder() + "/original.dcm")));
            }
        }
}

TEST(DicomClientTest, AMissingFileAndARefusedConnectionAreToldInSwedish)
{
    const QString missing = QDir::tempPath() + "/orvand-missing-object.dcm";
    const QString notRead = errorTold([&] { (void)DicomDataSet::LoadFromFile(missing); });
    EXPECT_TRUE(notRead.endsWith(": Ingen sådan fil eller katalog")) << notRead.toStdString();
    EXPECT_TRUE(notRead.contains(missing)) << notRead.toStdString();

    const QString refused = errorTold([] {
        // Nothing listens on a port that is free, so the system refuses the connection at once and
        // no time limit is involved.
        DicomClient({.localAe = "ORVAND", .remoteAe = "NOBODY", .host = "127.0.0.1", .port = freePort()})
            .Echo();
    });
    EXPECT_TRUE(refused.endsWith(": Förbindelsen kunde inte öppnas: Förbindelsen vägrades"))
        << refused.toStdString();
}

/// A peer that takes the connection and then breaks the protocol in one way.
class MisbehavingPeer {
public:
    // HangsUp closes without reading. Aborts reads the request and answers with an abort.
    // KeepsSilent reads and does not answer, so that the caller has to give up by its own time
    // limit.
    enum class Way { HangsUp, Aborts, KeepsSilent };

    explicit MisbehavingPeer(Way way) : way_(way)
    {
        sockaddr_in here{};
        here.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &here.sin_addr);
        bind(listener_, reinterpret_cast<const sockaddr*>(&here), sizeof here);
        listen(listener_, 1);
        socklen_t length = sizeof here;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&here), &length);
        // Filled in from the bound socket before the constructor returns, so that a test can pass
        // `peer` to a client straight away.
        peer.port = ntohs(here.sin_port);
        thread_ = std::jthread([this] { serve(); });
    }
    // Ends the wait in accept if nobody called, so that the thread can be joined.
    ~MisbehavingPeer() { ::shutdown(listener_, SHUT_RDWR); }

    DicomPeer peer{"ORVAND", "ARCHIVE", "127.0.0.1"};

private:
    void serve()
    {
        const int caller = accept(listener_, nullptr, nullptr);
        close(listener_);
        if (caller < 0)
            return;
        char buffer[4096];
        // The order of the conditions matters: HangsUp must not read at all, the other two have to
        // take in the request first, and after that Aborts alone goes on to answer.
        if (way_ != Way::HangsUp && read(caller, buffer, sizeof buffer) > 0 && way_ == Way::Aborts) {
            // A-ABORT from the service provider, reason not specified.
            const unsigned char abort[] = {0x07, 0, 0, 0, 0, 4, 0, 0, 2, 0};
            (void)::send(caller, abort, sizeof abort, MSG_NOSIGNAL);
        }
        // Until the caller gives up.
        if (way_ != Way::HangsUp)
            while (read(caller, buffer, sizeof buffer) > 0) {
            }
        close(caller);
    }

    const Way way_;
    const int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    std::jthread thread_;
};

TEST(DicomClientTest, APeerThatBreaksOffIsToldInSwedish)
{
    using Way = MisbehavingPeer::Way;
    const std::pair<Way, const char*> cases[] = {
        // DCMTK cannot tell a peer that hung up before its answer from one that aborted.
        {Way::HangsUp, "DICOM-servern avbröt förbindelsen"},
        {Way::Aborts, "DICOM-servern avbröt förbindelsen"},
        {Way::KeepsSilent, "DICOM-servern svarade inte i tid"},
    };
    // A peer serves one caller and then its thread ends, so each way needs a new one.
    for (const auto& [way, reason] : cases) {
        const MisbehavingPeer peer(way);
        const QString told = errorTold([&] { DicomClient(peer.peer).Echo(); });
        EXPECT_THAT(told.toStdString(), testing::HasSubstr(reason));
        EXPECT_FALSE(hasEnglish(told)) << told.toStdString();
    }

    // A server that goes away between two questions on the association that the first one opened
    // (one that forks for each association, as dcmqrscp does, would outlive its own end).
    OrthancServer archive;
    const TestObject object;
    archive.store(*object.make());
    DicomDataSet patient;
    patient.SetText(tags::QueryRetrieveLevel, "PATIENT");
    patient.SetText(tags::PatientID, object.patientId);
    DicomClient client(archive.peer);
    // Opens the association that the next question will use. It has to succeed, or the later
    // failure would say nothing about a server that went away.
    ASSERT_EQ(client.Find(patient).size(), 1u);
    archive.stop();
    const QString lost = errorTold([&] { client.Find(patient); });
    EXPECT_THAT(lost.toStdString(), testing::ContainsRegex("DICOM-servern (stängde|avbröt) förbindelsen|"
                                                           "Förbindelsen bröts"));
    EXPECT_FALSE(hasEnglish(lost)) << lost.toStdString();
}

TEST(DicomClientTest, SaysWhetherAServerRefusedTheClassOrEverySyntax)
{
    const QString secondaryCapture = kSecondaryCaptureClass;
    // The first server takes the object's class, but in two syntaxes that may lose pixels. The
    // second takes a different class, so no syntax could help, and the message must not blame one.
    const struct {
        QString sopClass;
        QStringList accepted;
        const char* reason;
    } cases[] = {
        {secondaryCapture,
         {"1.2.840.10008.1.2.4.50", "1.2.840.10008.1.2.4.91"},
         "DICOM-servern tar inte emot objekt av klassen 1.2.840.10008.5.1.4.1.1.7 i någon "
         "överföringssyntax som bilden kan skickas i utan förlust (packad med deflate, okomprimerad, "
         "okomprimerad (implicit), JPEG-LS förlustfri, JPEG förlustfri (första ordningen), JPEG "
         "förlustfri, RLE förlustfri, JPEG 2000 förlustfri)."},
        {"1.2.840.10008.5.1.4.1.1.2",
         {"1.2.840.10008.1.2.1"},
         "DICOM-servern tar inte emot objekt av klassen 1.2.840.10008.5.1.4.1.1.7."}};
    for (const auto& [sopClass, accepted, reason] : cases) {
        const StoreServer server(sopClass, accepted);
        try {
            DicomClient(server.peer).StoreToServer(*TestObject().make(), Deflated);
            ADD_FAILURE() << "stored";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), testing::StartsWith(reason));
        }
        // An object that was refused must not have reached the server in part or in another form.
        EXPECT_THAT(server.files(), testing::IsEmpty());
    }
}

TEST(DicomClientTest, AnObjectInALossySyntaxGoesInItOnlyWithThePixelsItCameWith)
{
    const QString jpegBaseline = "1.2.840.10008.1.2.4.50";
    const QString received = scratchFolder() + "/baseline.dcm";
    const TestObject photo{.bits = 24};
    // Makes the file as if it had been received in lossy form; its pixels already differ from the
    // photo's.
    photo.make()->SaveToFile(received, JpegBaseline);
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "as received");
        const auto object = DicomDataSet::LoadFromFile(received);
        // New pixels no longer match the JPEG data that came with the file, so sending them as
        // baseline would mean coding with loss a second time, which nobody asked for.
        if (edited)
            object->setPixels(photo.picture().mirrored(), false);
        const StoreServer server(kSecondaryCaptureClass, {jpegBaseline});
        try {
            DicomClient(server.peer).StoreToServer(*object, Deflated);
            // The edited object must not get this far: the store has to throw, since the server
            // takes nothing but baseline.
            ASSERT_FALSE(edited) << "the edited pixels were coded anew with loss";
            ASSERT_EQ(server.files().size(), 1);
            EXPECT_EQ(dumpedAttribute(server.files().front(), "0002,0010"), jpegBaseline);
            // Equal to the file as received and not to the photo, which shows that the JPEG data
            // were passed on and not coded again.
            EXPECT_EQ(pixelsByGdcm(server.files().front()), pixelsByGdcm(received)) << "sent as they came";
        } catch (const Error& error) {
            // Reached rightly by the edited object alone; for the one as received, any error is a
            // failure.
            EXPECT_TRUE(edited) << error.message().toStdString();
            EXPECT_THAT(
                error.message().toStdString(),
                testing::HasSubstr("i någon överföringssyntax som bilden kan skickas i utan förlust"));
            EXPECT_THAT(server.files(), testing::IsEmpty());
        }
    }
}

TEST(DicomClientTest, SaysWhyAServerRejectedTheConnectionOrLacksTheService)
{
    const QueryRetrieveServer archive;
    // Keeps the host and port of the running archive, so the connection succeeds and the wrong
    // title is what the server objects to.
    DicomPeer misnamed = archive.peer;
    misnamed.remoteAe = "NOBODY";
    // Takes objects but offers no queries: the association can be made, and it is the service that
    // is lacking.
    const StoreServer storeOnly(kSecondaryCaptureClass, {"1.2.840.10008.1.2.1"});
    const std::pair<DicomPeer, const char*> cases[] = {
        {misnamed, "DICOM-servern avvisade anslutningen varaktigt: den har inte AE-titeln NOBODY."},
        {storeOnly.peer,
         "DICOM-servern erbjuder inte tjänsten FINDPatientRootQueryRetrieveInformationModel"}};
    for (const auto& [peer, reason] : cases)
        EXPECT_THAT(errorTold([&] {
                        DicomClient(peer).Find(*imageRequest(TestObject().patientId, TestObject().uid()));
                    }).toStdString(),
                    testing::HasSubstr(reason));
}

TEST(DicomClientTest, SendsUncompressedToAServerThatRefusesOurSyntax)
{
    const QueryRetrieveServer server;
    DicomClient client(server.peer);
    for (const TransferCode code : {Deflated, Jpeg2000Lossless}) {
        // The code doubles as the instance number, which gives the object of each round a UID of
        // its own.
        const TestObject stored{.instance = int(code), .bits = 24};
        client.StoreToServer(*stored.make(), code);
        const auto request = imageRequest(stored.patientId, stored.uid());
        // A move names the unique key of each level down to the image and nothing else. The
        // patient's name, which is good for a query, therefore goes out, and the study and series
        // UIDs come in.
        request->remove(tags::PatientName);
        request->SetText(tags::StudyInstanceUID, "1.2.3.1");
        request->SetText(tags::SeriesInstanceUID, "1.2.3.1.1");
        const auto moved = client.Move(*request, server.localPort);
        ASSERT_EQ(moved.size(), 1u);
        // Compared as rendered, since the object has come back uncompressed and not in the syntax
        // it was to be stored in.
        EXPECT_EQ(moved[0]->frame().render(), stored.picture());
    }
}

} // namespace
} // namespace orvand
