/*
 * Tests how DicomIntake turns pictures and DICOM files into stored objects, and what happens when
 * it refuses. Tables of storage classes drive several loops: a case writes a file to the scratch
 * folder, passes it to createDicomThumbNail with a DicomFiling, and checks the result through
 * helpers such as pixelsByGdcm, dumpedAttribute and objectedAttributes. The fixture supplies the
 * active patient, the intake and the manager. The last two tests also drive the import window, to
 * show that the list of picture formats decides what is listed, offered and taken in.
 */
#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/import/FileImport.h"
#include "acquisition/intake/Intake.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "imaging/codecs/Jpeg2000Bitmap.h"
#include "imaging/codecs/PictureFormats.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TDicomImageManager.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"
#include "support/platform/Testing.h"
#include "support/records/DicomSite.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <set>

namespace orvand {
namespace {

// The category reaches the stored object's ImageComments. The series test trims that value before
// comparing it with "Foto", so the trailing carriage return has no bearing there.
const DicomFiling kPhoto{.modality = "XC", .sopclass = "SC Image Storage", .kategorier = "Foto\r"};

/// A seeded class, and what an object of it made from a plain picture cannot have: all of it
/// without help, and the anatomy only once the site and the capture program have told the rest.
struct ImageType {
    QString sopClass;
    QString modality;
    // True means that the stored object must be MONOCHROME2 with levels from greyByLightness;
    // false means RGB with the colours kept.
    bool grey = false;
    // Compared as a whole with objectedAttributes, so an extra, missing or differently ordered
    // entry fails the test.
    QStringList unknowable{};
    QStringList anatomy{};
};

const QStringList kXRayUnknowns{"ImagerPixelSpacing", "PatientOrientation"};
// What is left of the six kIntraOralUnknowns once calibrated() has accounted for
// ImagerPixelSpacing and tellTheSite() for ImageLaterality, PatientOrientation and PositionerType.
const QStringList kIntraOralAnatomy{"AnatomicRegionSequence", "PrimaryAnatomicStructureSequence"};
const QStringList kIntraOralUnknowns{"AnatomicRegionSequence", "ImageLaterality",
                                     "ImagerPixelSpacing",     "PatientOrientation",
                                     "PositionerType",         "PrimaryAnatomicStructureSequence"};

const QStringList kMammographyUnknowns{"AnatomicRegionSequence", "ImageLaterality", "ImagerPixelSpacing",
                                       "PatientOrientation",     "PositionerType",  "ViewCodeSequence"};

// Omitted members take their defaults: the first two types are in colour with nothing missing. The
// DX types leave the anatomy empty, because the resolution and the site's defaults settle both of
// their unknowns.
const ImageType kImageTypes[] = {
    {"SC Image Storage", "XC"},
    {"VL Photographic Image Storage", "XC"},
    {"Digi Xray Pres Image Storage", "DX", true, kXRayUnknowns},
    {"Digi Xray Proc Image Storage", "DX", true, kXRayUnknowns},
    {"Digi Intra Oral Pres Image Storage", "IO", true, kIntraOralUnknowns, kIntraOralAnatomy},
    {"Digi Intra Oral Proc Image Storage", "IO", true, kIntraOralUnknowns, kIntraOralAnatomy},
};

// Geometry and acquisition that a plain picture cannot tell, and the pixel depth that the class
// demands where the picture has 8 bits.
const QString kNoValue3 = "Error - A value is required for value 3 in %1 Images - attribute <ImageType>";
const QString kNoValue4 = "Error - A value is required for value 4 in %1 Images - attribute <ImageType>";
// The placeholder is Allocated or Stored. CT and PET expect both messages, MR the one for
// Allocated alone.
const QString kNot8Bits = "Error - Unrecognized enumerated value <0x8> for value 1 of attribute <Bits %1>";
// The high bit is numbered from zero, so a picture with 8 stored bits has high bit 7.
const QString kNotHighBit7 =
    "Error - Unrecognized enumerated value <0x7> for value 1 of attribute <High Bit>";
// The expected lists are in alphabetical order with the error texts sorted among the names. That
// is why these come after the "Error" entries in the CT and MR rows: "Error" sorts before
// "FrameOfReferenceUID".
const QStringList kSlices{"FrameOfReferenceUID", "ImageOrientationPatient", "ImagePositionPatient",
                          "PixelSpacing"};

/// The seeded classes that hold pictures beyond the site's own image types.
const ImageType kOtherPictureClasses[] = {
    {"CR Image Storage", "CR", true},
    {"US Image Storage", "US"},
    {"VL Endoscopic Image Storage", "ES"},
    {"VL Microscopic Image Storage", "GM"},
    {"Xray Angio Image Storage", "XA", true, {"RadiationSetting"}},
    {"Xray RF Image Storage", "RF", true, {"RadiationSetting"}},
    {"Digi Mammo Pres Image Storage", "MG", true, kMammographyUnknowns},
    {"Digi Mammo Proc Image Storage", "MG", true, kMammographyUnknowns},
    {"CT Image Storage", "CT", true,
     QStringList{kNoValue3.arg("CT"), kNotHighBit7, kNot8Bits.arg("Allocated"), kNot8Bits.arg("Stored")} +
         kSlices},
    {"MR Image Storage", "MR", true,
     QStringList{kNoValue3.arg("MR"), kNot8Bits.arg("Allocated")} + kSlices +
         QStringList{"ScanningSequence", "SequenceVariant"}},
    {"NM Image Storage",
     "NM",
     true,
     {kNoValue3.arg("NM"), kNoValue4.arg("NM"), "FrameIncrementPointer", "NumberOfDetectors",
      "NumberOfEnergyWindows"}},
    {"PET Image Storage", "PT", true,
     QStringList{"CorrectedImage", "CountsSource", "DecayCorrection", kNotHighBit7,
                 kNot8Bits.arg("Allocated"), kNot8Bits.arg("Stored"), "FrameOfReferenceUID",
                 "FrameReferenceTime", "ImageIndex", "ImageOrientationPatient", "ImagePositionPatient",
                 "NumberOfSlices", "PixelSpacing", "SeriesType", "Units"}},
    {"VL Slide Microscopic Image Storage",
     "SM",
     false,
     {"ContainerIdentifier", "ContainerTypeCodeSequence", "FrameOfReferenceUID",
      "ImageCenterPointCoordinatesSequence", "IssuerOfTheContainerIdentifierSequence",
      "PositionReferenceIndicator", "SpecimenDescriptionSequence"}},
};

/// The seeded classes that hold no picture, or that no reader knows any longer.
const QString kClassesWithoutPictures[] = {
    "US Multiframe Image (Ret) Storage",
    "NM Image (Ret) Storage",
    "US Image (Ret) Storage",
    "Overlay Storage",
    "Curve Storage",
    "Modality LUT Storage",
    "VOI LUT Storage",
    "Xray Angio BiPlane Image Storage",
    "PET Curve Storage",
    "Waveform WV Modality Storage",
    "Waveform ECG Modality Storage",
    "Waveform AU Modality Storage",
    "Waveform Hemodynamic Storage",
    "Gray Softcopy Pres State Storage",
};

/// The mean of the largest and the smallest channel of each pixel.
QByteArray greyByLightness(const QImage& picture)
{
    QByteArray levels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // For red 200, green 100 and blue 50 the level is (50 + 200) / 2 = 125; the middle
            // channel has no influence. The division rounds down, so 0 and 255 give 127. The
            // initializer-list form of minmax returns values, so nothing here refers to the
            // temporaries.
            const auto [least, most] = std::minmax({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            levels += char((least + most) / 2);
        }
    return levels;
}

/// The pixels of a colour picture in the order that an uncompressed RGB object holds them.
QByteArray rgbBytes(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    // Copied line by line because QImage pads its scan lines to a multiple of four bytes. A
    // picture 3 pixels wide has 9 bytes of colour in a line of 12, and the padding must not enter
    // the comparison.
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return bytes;
}

/// A file of the format that our reader takes, by its own writer or by one of its family; none for a
/// format whose files only come from elsewhere.
std::optional<QByteArray> sampleOf(const PictureFormat& format, const QImage& picture)
{
    if (format.write)
        return encodePicture(picture, format.extension);
    // Maps an extension without a writer of its own to the one whose writer makes its sample: a
    // tmb file, for example, is encoded as jpg.
    static const std::map<QString, QString> family{
        {"tiff", "tif"}, {"tmb", "jpg"}, {"vtm", "jpg"}, {"dtm", "jpg"}};
    if (const auto other = family.find(format.extension); other != family.end())
        return encodePicture(picture, other->second);
    // The three JPEG 2000 extensions get the same kind of losslessly compressed sample.
    if (QStringList{"jp2", "j2k", "jpc"}.contains(format.extension))
        return TJpeg2000Bitmap{.LosslessCompression = true}.SaveToStream(picture);
    // The caller accepts this only for formats that are neither listed, offered nor taken into
    // DICOM, and stops the test for others.
    return std::nullopt;
}

/// A reader of plain grey PGM files with 8-bit levels, only as much as the test below needs.
QImage readTinyPgm(const PictureRequest& request)
{
    // The three header lines have to fit in the first 64 bytes. value() yields an empty entry for
    // a missing line, so a file that is too short reaches the check below and throws instead of
    // being read out of range.
    const QList<QByteArray> head = request.bytes.left(64).split('\n');
    const QList<QByteArray> size = head.value(1).split(' ');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    // The 3 stands for the line breaks. For "P5", "3 2" and "255" the pixels start at 2 + 3 + 3 +
    // 3 = 11, and a 3 by 2 picture therefore needs at least 17 bytes.
    const qsizetype start = head.value(0).size() + head.value(1).size() + head.value(2).size() + 3;
    if (head.value(0) != "P5" || width <= 0 || height <= 0 || request.bytes.size() < start + width * height)
        throw EGraphicFormat("PGM loading error");
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Without the cast to quint8 a level above 127 could turn negative where char is
            // signed: 0xc0 would become -64 instead of 192.
            const int level = quint8(request.bytes[start + y * width + x]);
            picture.setPixel(x, y, qRgb(level, level, level));
        }
    return picture;
}

/// An entry for as long as the test runs, so that the next test of the program sees the program's own list.
class ScopedPictureFormat {
public:
    explicit ScopedPictureFormat(const PictureFormat& format) : extension_(format.extension)
    {
        addPictureFormat(format);
    }
    // Also runs when a failed ASSERT returns from the test early, so the added entry does not leak
    // into later tests.
    ~ScopedPictureFormat() { removePictureFormat(extension_); }

private:
    QString extension_;
};

// Takes the extensions out of a file chooser's filter and sorts them: "(*.png *.jpg)" gives jpg,
// png. A "*.*" mask yields nothing, because the star after the dot is no word character.
// Duplicates are kept.
QStringList masksIn(const QString& filter)
{
    QStringList masks;
    for (const QRegularExpressionMatch& mask : QRegularExpression(R"(\*\.(\w+))").globalMatch(filter))
        masks << mask.captured(1);
    masks.sort();
    return masks;
}

/// The data set as dcmdump shows it, without the file's header, which a server writes anew, and
/// without the pixels, which are compared as they decode.
QStringList attributeDump(const QString& path)
{
    QStringList lines;
    // The options make dcmdump convert text to UTF-8, print UIDs as numbers instead of names, and
    // print long values in full, so that two dumps can be compared as text.
    for (const QString& line :
         QString::fromUtf8(runTool("dcmdump", {"+U8", "-Un", "+L", path})).split('\n')) {
        if (line.startsWith("(7fe0,0010)"))
            break;
        // Lines that start with a bracket are the top-level elements; dcmdump indents the contents
        // of sequences, so those are left out. Group 0002 is the file header. Cutting at '#'
        // removes the length, multiplicity and name that dcmdump appends.
        if (line.startsWith('(') && !line.startsWith("(0002,"))
            lines << line.section('#', 0, 0).trimmed();
    }
    return lines;
}

// Gives each test a patient of its own and a DicomIntake over the archive fixture. The members are
// initialized in the order they are declared, before the constructor body: dicom needs intake and
// manager, and the body needs owner.
class DicomIntakeTest : public ArchiveFixture {
protected:
    DicomIntakeTest()
    {
        // DescribesTheObjectNumbersItAndKeepsAnOriginalInColour expects this name in attribute
        // 0008,1040.
        context.user.CurrentKlinikname = "Tandgården";
        archive.updateActivePatient(owner, false);
    }

    IntakeFile newPicture(const QImage& picture = photo(), const QString& name = "new.png")
    {
        // Written anew on each call, since eraseSource makes a successful intake delete the file.
        // The extension in the name selects the format that QImage writes.
        picture.save(folder + name);
        return {.patient = owner, .path = folder + name, .eraseSource = true};
    }

    // Rendered from the same 24-bit TestObject whose PixelData the tests use as the expected
    // colour bytes.
    static QImage photo() { return TestObject{.bits = 24}.picture(); }

    /// The capture program's resolution beside the picture, which stays in colour.
    IntakeFile calibrated(const IntakeFile& file)
    {
        // The companion file shares the picture's base name, so new.png gets new.xnf.
        // completeBaseName removes the last suffix only: a.b.png would get a.b.xnf.
        replaceFile(QFileInfo(file.path).path() + '/' + QFileInfo(file.path).completeBaseName() + ".xnf",
                    "[ImageInformation]\r\nResolution=600\r\nGreyScale=0\r\n");
        return file;
    }

    /// How the site's X-rays are taken, as its defaults for the two X-ray modalities.
    void tellTheSite()
    {
        int number = 60;
        // Two modalities with three attributes each make six rows, numbered 60 to 65. In the
        // orientation the escaped backslash is the DICOM separator between two values, A and F.
        for (const char* modality : {"DX", "IO"})
            for (const auto& [tag, name, value] :
                 {std::tuple{DicomTag{0x0020, 0x0020}, "PatientOrientation", "A\\F"},
                  {DicomTag{0x0020, 0x0062}, "ImageLaterality", "R"},
                  {DicomTag{0x0018, 0x1508}, "PositionerType", "RIGID"}})
                addDefaultAttribute(db, number++, tag, name, value, modality);
    }

    struct ImportWindow {
        QStringList listed;
        QStringList offered;
    };

    /// What the import window lists in `inbox` and which extensions its file chooser offers.
    ImportWindow importWindowIn(const QString& inbox)
    {
        WriteSetting("Miscellaneous", "LastOpenDir", inbox);
        ImportWindow seen;
        // Has to be in place before run(), which blocks in the modal window until this handler has
        // driven it.
        const OnNextDialog user([&](QDialog& window) {
            for (const Thumbnail& item : child<ThumbnailGrid>(window, "importGrid").items())
                seen.listed << QFileInfo(item.FileName).fileName();
            // Queues an empty choice first, so that the file chooser opened by the click returns
            // without files. Its filter is still recorded in prompts.filePrompts and read below.
            prompts.choose({});
            click(window, "chooseFiles");
        });
        FileImport(intake).run();
        seen.listed.sort();
        seen.offered = masksIn(prompts.filePrompts.last().filter);
        return seen;
    }

    QStringList storedFiles() const
    {
        QStringList files;
        for (QDirIterator it(dicomFolder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        // Directory iteration has no fixed order; sorting is what lets the tests pick a file by
        // its index.
        files.sort();
        return files;
    }

    // The sex and birth date given here return in the stored object as "F" and "20121212".
    const int owner =
        addPatient("Åsa", "Öberg", "121212-1212", {{"KON", "K"}, {"FODELSEDAG", QDate(2012, 12, 12)}});
    const QString folder = scratchFolder() + '/';
    Intake intake{archive};
    TDicomImageManager manager{context};
    DicomIntake dicom{intake, manager};
};

// Files the picture twice, in the DICOM folder and at the server, for each of six image types in
// each of six transfer syntaxes: 72 objects in all. Pixels and missing attributes must be the same
// wherever the object is read back.
TEST_F(DicomIntakeTest, APictureReachesEachSourceUnchangedInEachSyntaxUnderEachImageType)
{
    const OrthancServer server;
    addDicomServer(db, server);
    tellTheSite();
    int stored = 0;
    std::set<QString> seen;
    std::map<QString, QStringList> sentDumps;
    for (const ImageType& type : kImageTypes) {
        const QByteArray pixels =
            type.grey ? greyByLightness(photo()) : TestObject{.bits = 24}.make()->GetBytes(tags::PixelData);
        for (const int code : {0, 21, 22, 25, 26, 27}) {
            SCOPED_TRACE(QString("%1 in %2").arg(type.sopClass).arg(code).toStdString());
            // The code is set for both colour and grey, so one set of parameters serves whichever
            // kind the class produces. Lossy compression is off in both, because the pixels are
            // compared byte for byte.
            const Params syntax{{"RGB_TRANSFERSYNTAX", code},
                                {"RGB_LOSSYCOMPRESSION", 0},
                                {"M_TRANSFERSYNTAX", code},
                                {"M_LOSSYCOMPRESSION", 0}};
            changeDicomFolder(db, syntax);
            changeDicomServer(db, syntax);
            const DicomFiling filing{.modality = type.modality, .sopclass = type.sopClass};
            const DicomRecord filed = dicom.createDicomThumbNail(calibrated(newPicture()), filing).stored;
            ASSERT_TRUE(filed) << prompts.lastText().toStdString();
            EXPECT_EQ(pixelsByGdcm(filed->GetLocation()), pixels);
            EXPECT_EQ(int(DicomDataSet::LoadFromFile(filed->GetLocation())->GetTransferSyntax()), code);
            EXPECT_EQ(objectedAttributes(filed->GetLocation()), type.anatomy);

            DicomFiling toServer = filing;
            toServer.dcmserver = kTestServerNumber;
            const DicomRecord sent = dicom.createDicomThumbNail(calibrated(newPicture()), toServer).stored;
            ASSERT_TRUE(sent) << prompts.lastText().toStdString();
            // Saved in the syntax under test and filed by its SOPInstanceUID. The server lists
            // objects under ids of its own, so that UID is what later pairs its copy with this
            // dump.
            sent->attributes().SaveToFile(folder + "sent.dcm", TransferCode(code));
            sentDumps[sent->text(tags::SOPInstanceUID)] = attributeDump(folder + "sent.dcm");
            EXPECT_FALSE(QFile::exists(folder + "new.png"));
            stored += 2;
        }
        const QJsonArray instances = QJsonDocument::fromJson(server.get("/instances")).array();
        // Half of the objects went to the folder. After the first type, 12 are stored and the
        // server must hold 6.
        ASSERT_EQ(instances.size(), stored / 2);
        for (const QJsonValue& id : instances) {
            // The server returns the objects of earlier types as well. They were checked in their
            // own round and have to be skipped, because pixels and type now describe the current
            // class.
            if (!seen.insert(id.toString()).second)
                continue;
            replaceFile(folder + "back.dcm", server.get("/instances/" + id.toString() + "/file"));
            EXPECT_EQ(pixelsByGdcm(folder + "back.dcm"), pixels) << type.sopClass.toStdString();
            EXPECT_EQ(objectedAttributes(folder + "back.dcm"), type.anatomy) << type.sopClass.toStdString();
            const QString uid = dumpedAttribute(folder + "back.dcm", "0008,0018");
            // at() throws for a UID that was never sent, so an unexpected object fails the test
            // instead of being compared with an empty dump.
            EXPECT_EQ(attributeDump(folder + "back.dcm"), sentDumps.at(uid)) << type.sopClass.toStdString();
        }
    }
    EXPECT_EQ(QJsonDocument::fromJson(server.get("/patients?expand"))[0]["MainDicomTags"]["PatientName"],
              "Öberg^Åsa");
    // Each storing leaves one audit line, whether it went to the folder or to the server.
    EXPECT_EQ(auditLog().filter("Sparar|").size(), stored);
}

// Uses neither calibrated() nor tellTheSite(), so the full unknowable list is expected here,
// unlike in the test above.
TEST_F(DicomIntakeTest, OnlyWhatAPlainPictureCannotTellIsMissingAndAGreyClassGetsGrey)
{
    const QByteArray colour = TestObject{.bits = 24}.make()->GetBytes(tags::PixelData);
    for (const ImageType& type : kImageTypes) {
        SCOPED_TRACE(type.sopClass.toStdString());
        // The second value is the expected lossy mark in 0028,2110. A JPEG source has already lost
        // detail and must give "01", although the intake itself may store it losslessly.
        for (const auto& [name, lossy] : {std::pair{"new.png", "00"}, {"new.jpg", "01"}}) {
            const DicomFiling filing{.modality = type.modality, .sopclass = type.sopClass};
            const DicomRecord filed = dicom.createDicomThumbNail(newPicture(photo(), name), filing).stored;
            ASSERT_TRUE(filed) << prompts.lastText().toStdString();
            const QString path = filed->GetLocation();
            EXPECT_EQ(objectedAttributes(path), type.unknowable);
            EXPECT_EQ(dumpedAttribute(path, "0028,2110"), lossy);
            EXPECT_EQ(dumpedAttribute(path, "0028,0004"), type.grey ? "MONOCHROME2" : "RGB");
            // A picture decoded from JPEG no longer equals photo(), so its pixels have no exact
            // expectation.
            if (QString(name).endsWith("png")) {
                EXPECT_EQ(pixelsByGdcm(path), type.grey ? greyByLightness(photo()) : colour);
            }
        }
    }
}

TEST_F(DicomIntakeTest, EveryOtherPictureClassIsCompletedAsFarAsAPictureTells)
{
    // No resolution file and no site defaults are supplied, so everything the picture cannot tell
    // has to appear in the objections.
    for (const ImageType& type : kOtherPictureClasses) {
        SCOPED_TRACE(type.sopClass.toStdString());
        const DicomFiling filing{.modality = type.modality, .sopclass = type.sopClass};
        const DicomRecord filed = dicom.createDicomThumbNail(newPicture(), filing).stored;
        ASSERT_TRUE(filed) << prompts.lastText().toStdString();
        EXPECT_EQ(objectedAttributes(filed->GetLocation()), type.unknowable);
        EXPECT_EQ(dumpedAttribute(filed->GetLocation(), "0028,0004"), type.grey ? "MONOCHROME2" : "RGB");
    }
}

TEST_F(DicomIntakeTest, APictureIsMarkedLossyExactlyWhenItsOwnCompressionLostDetail)
{
    photo().save(folder + "source.ppm");
    // Without options opj_compress works reversibly. -I selects the irreversible wavelet, and -r
    // 10 also asks for a tenth of the size. The name is returned so that the table below can
    // create its files while it is being filled.
    const auto compressed = [&](const QString& name, QStringList options) {
        runTool("opj_compress", QStringList{"-i", folder + "source.ppm", "-o", folder + name} + options);
        return name;
    };
    // convert reads the PNG from standard input and writes a TIFF to standard output. The
    // container is the same in both cases; only the compression inside it decides the expected
    // mark.
    const auto tiff = [&](const QString& name, const QString& compression) {
        photo().save(folder + "source.png");
        replaceFile(folder + name, runTool("convert", {"-", "-compress", compression, "tiff:-"},
                                           readFile(folder + "source.png")));
        return name;
    };
    const std::pair<QString, const char*> cases[] = {
        {compressed("reversible.jp2", {}), "00"},
        {compressed("irreversible.jp2", {"-I"}), "01"},
        {compressed("irreversible.j2k", {"-I", "-r", "10"}), "01"},
        {tiff("lzw.tif", "LZW"), "00"},
        {tiff("jpeg.tif", "JPEG"), "01"},
    };
    for (const auto& [name, lossy] : cases) {
        SCOPED_TRACE(name.toStdString());
        const DicomRecord filed =
            dicom.createDicomThumbNail({.patient = owner, .path = folder + name}, kPhoto).stored;
        ASSERT_TRUE(filed) << prompts.lastText().toStdString();
        EXPECT_EQ(dumpedAttribute(filed->GetLocation(), "0028,2110"), lossy);
        EXPECT_THAT(iodErrors(filed->GetLocation()), testing::IsEmpty());
    }
}

TEST_F(DicomIntakeTest, APictureIsNotStoredUnderAClassThatHoldsNone)
{
    for (const QString& sopClass : kClassesWithoutPictures) {
        SCOPED_TRACE(sopClass.toStdString());
        const auto result =
            dicom.createDicomThumbNail(newPicture(), {.modality = "OT", .sopclass = sopClass});
        EXPECT_FALSE(result.stored);
        EXPECT_EQ(prompts.errors().value(0), "Den valda SOPClassen kan inte innehålla en bild!\r\rVälj en "
                                             "annan SOPClass och försök igen!");
        // Cleared in each round, so that value(0) above is the message for the current class and
        // not one left from an earlier class.
        prompts.clear();
        // The picture waits on its red thumbnail for another class.
        EXPECT_TRUE(QFile::exists(folder + "new.png"));
    }
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(DicomIntakeTest, AFileFromElsewhereIsFiledAsItCameUnlessTheFilingGivesItAnotherClass)
{
    const TestObject foreign{.bits = 24};
    // The file carries another patient's data, so a dialog comes up during filing; No leaves the
    // patient in the file as it is.
    const OnNextDialog keep([](QDialog& dialog) { click(dialog, "noButton"); });
    const auto file = [&] {
        return IntakeFile{.patient = owner, .path = foreign.save(folder + "foreign.dcm")};
    };

    const DicomRecord asItCame =
        dicom.createDicomThumbNail(file(), {.modality = "XC", .sopclass = "SC Image Storage"}).stored;
    ASSERT_TRUE(asItCame) << prompts.lastText().toStdString();
    const auto stored = DicomDataSet::LoadFromFile(asItCame->GetLocation());
    // Attributes that the intake could add when it builds an object from a picture. Their absence
    // shows that the foreign object was not completed on the way.
    for (const DicomTag tag : {DicomTag{0x0008, 0x0008}, tags::ConversionType, tags::LossyImageCompression})
        EXPECT_FALSE(stored->IsPresent(tag)) << tag.group << ',' << tag.element;
    EXPECT_EQ(stored->GetText(tags::PhotometricInterpretation), "RGB");
    EXPECT_EQ(pixelsByGdcm(asItCame->GetLocation()), foreign.make()->GetBytes(tags::PixelData));

    // Filing the file a second time asks again, so a second handler has to be ready.
    const OnNextDialog keepAgain([](QDialog& dialog) { click(dialog, "noButton"); });
    const DicomRecord reclassed =
        dicom.createDicomThumbNail(file(), {.modality = "DX", .sopclass = "Digi Xray Pres Image Storage"})
            .stored;
    ASSERT_TRUE(reclassed) << prompts.lastText().toStdString();
    // The UID of Digital X-Ray Image Storage for presentation. The other class also brings its own
    // pixel form: the colour object is turned into grey by lightness.
    EXPECT_EQ(dumpedAttribute(reclassed->GetLocation(), "0008,0016"), "1.2.840.10008.5.1.4.1.1.1.1");
    EXPECT_EQ(dumpedAttribute(reclassed->GetLocation(), "0028,0004"), "MONOCHROME2");
    EXPECT_EQ(pixelsByGdcm(reclassed->GetLocation()), greyByLightness(foreign.picture()));
    EXPECT_EQ(objectedAttributes(reclassed->GetLocation()), kXRayUnknowns);
}

TEST_F(DicomIntakeTest, DescribesTheObjectNumbersItAndKeepsAnOriginalInColour)
{
    // With this on, a picture filed under a grey modality also leaves a colour object in the
    // folder, which is read below as the second of the sorted files.
    context.startup.keepOriginalDicom = true;
    // Lets the third picture, which starts a new series, still share the study of the first.
    context.startup.regenerateStudyUid = false;
    db.insert("DICOMTAGS", {{"LOPNR", 50},
                            {"TAGNAME", "StationName"},
                            {"GROUPID", 8},
                            {"ITEMID", 0x1040},
                            {"TAGDATATYPE", "LO"},
                            {"STANDARDTAG", true},
                            {"DEFVALUE", "Klinik %klinik%"}});
    replaceFile(folder + "new.xnf", "[ImageInformation]\r\nkV=62.5\r\nManuFacturer=Sensorbolaget\r\n");
    const DicomRecord first = dicom.createDicomThumbNail(newPicture(), {"IO", "SC Image Storage"}).stored;
    ASSERT_TRUE(first) << prompts.lastText().toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"0010,0030", "20121212"},   {"0010,0040", "F"},          {"0018,0060", "62"},
        {"0008,1040", "Tandgården"}, {"0008,0090", "Rem klinik"}, {"0028,0004", "MONOCHROME2"}};
    // Compares only as much of the dumped value as the expected text is long, so "62" would match
    // "62.5" as well.
    for (const auto& [tag, value] : expected)
        EXPECT_EQ(dumpedAttribute(first->GetLocation(), tag).left(qstrlen(value)), value) << tag;
    // Both the picture and its .xnf companion must be gone after the intake.
    EXPECT_TRUE(QDir(folder).isEmpty());
    for (const QString& file : storedFiles())
        EXPECT_THAT(iodErrors(file), testing::IsEmpty()) << file.toStdString();

    const auto original = DicomDataSet::LoadFromFile(storedFiles().at(1));
    // In this object the first character of the personal number is replaced by X.
    EXPECT_EQ(original->GetText(tags::PatientID), "X21212-1212");
    EXPECT_EQ(original->frame().render(), photo());

    const auto numbers = [](const DicomRecord& r) {
        return r->text(tags::SeriesNumber) + '/' + r->text(tags::InstanceNumber);
    };
    const DicomRecord second =
        dicom.createDicomThumbNail(newPicture(photo(), "b.TIFF"), {"IO", "SC Image Storage"}).stored;
    const DicomRecord third = dicom.createDicomThumbNail(newPicture(), kPhoto).stored;
    ASSERT_TRUE(second && third);
    // The first two share modality and class, so they are instances 1 and 2 of series 1. The third
    // has another modality and opens series 2 at instance 1.
    EXPECT_EQ(numbers(first) + ' ' + numbers(second) + ' ' + numbers(third), "1/1 1/2 2/1");
    EXPECT_NE(third->text(tags::SeriesInstanceUID), first->text(tags::SeriesInstanceUID));
    EXPECT_EQ(third->text(tags::StudyInstanceUID), first->text(tags::StudyInstanceUID));
    // Another active patient must get another study.
    archive.updateActivePatient(patient, false);
    EXPECT_NE(dicom.study().studyUid, first->text(tags::StudyInstanceUID));
}

TEST_F(DicomIntakeTest, WhatCannotBeStoredKeepsItsFile)
{
    // Checks one refusal: the file stays on disk, a red thumbnail stands for it, and the last
    // prompt contains the given message.
    const auto staysRed = [&](const IntakeFile& file, const DicomFiling& filing, const QString& message) {
        const auto result = dicom.createDicomThumbNail(file, filing);
        EXPECT_TRUE(result.thumbnail && grid.find(*result.thumbnail)->isRed()) << message.toStdString();
        EXPECT_TRUE(prompts.lastText().contains(message)) << prompts.lastText().toStdString();
        EXPECT_TRUE(QFile::exists(file.path));
    };
    changeDicomFolder(db, {{"MAXPIXELDATASIZERGB", 1}});
    // 1000 by 700 pixels with 3 bytes each are 2,100,000 bytes, about 2 MB and so above the limit
    // of 1 MB set here.
    staysRed(newPicture(photo().scaled(1000, 700)), kPhoto,
             "Bilden är för stor: 2MB!\rMax tillåten bildstorlek är 1MB.");
    staysRed(newPicture(), {.modality = "XC", .sopclass = "SC Image Storage", .dcmserver = 77},
             "hitta den valda");
    staysRed(newPicture(), {"XC", "No such class"}, "spara bilden direkt");
    // With no default server the intake asks whether to choose one. The answer No, queued
    // beforehand, has to leave the picture waiting.
    SetCounterSetting("DICOMSERVER", "DEFAULT", -1);
    prompts.answer(Answer::No);
    staysRed(newPicture(), kPhoto, "Vill du välja standard");

    for (const char* name : {"broken.png", "broken.dcm"}) {
        replaceFile(folder + name, "neither a picture nor DICOM");
        const auto result =
            dicom.createDicomThumbNail({.patient = owner, .path = folder + name, .xray = true}, kPhoto);
        // Unlike the refusals above, a file that cannot be read at all gets no thumbnail either.
        EXPECT_FALSE(result.stored || result.thumbnail);
        EXPECT_TRUE(QFile::exists(folder + name));
    }
    EXPECT_TRUE(prompts.shown("är ingen giltig DICOM-fil!"));
    EXPECT_TRUE(storedFiles().isEmpty());

    // The same question answered with Yes opens the list of servers. The first one is chosen, the
    // picture is stored, and the choice is kept as the new default.
    prompts.answer(Answer::Yes);
    const OnNextDialog choose([](QDialog& dialog) {
        child<QListWidget>(dialog, "servers").setCurrentRow(0);
        click(dialog, "okButton");
    });
    EXPECT_TRUE(dicom.createDicomThumbNail(newPicture(), kPhoto).stored);
    EXPECT_EQ(GetCounterSetting("DICOMSERVER", "DEFAULT"), 1);
}

TEST_F(DicomIntakeTest, AnotherPatientsFileGetsOurPatientOnlyWhenTheUserSaysSo)
{
    const QString path = TestObject{.patientId = "SOMEBODY"}.save(folder + "foreign.dcm");
    const auto addedId = [&] {
        // Queues the answer for the file chooser that addDicomFiles opens. The value returned is
        // the PatientID of the thumbnail added last.
        prompts.choose(path);
        dicom.addDicomFiles();
        return grid.items().back().ImageData->GetDcmValue(0x10, 0x20);
    };
    {
        const OnNextDialog no([](QDialog& dialog) { click(dialog, "noButton"); });
        EXPECT_EQ(addedId(), "SOMEBODY");
    }
    {
        // Ticking updateSilently before Yes makes the answer hold for later files. The call after
        // this block has no handler for a dialog and must still get our patient's number.
        const OnNextDialog always([](QDialog& dialog) {
            click(dialog, "updateSilently");
            click(dialog, "yesButton");
        });
        EXPECT_EQ(addedId(), "121212-1212");
    }
    EXPECT_EQ(addedId(), "121212-1212");
    EXPECT_EQ(prompts.filePrompts.last().start + '/', folder);
}

TEST_F(DicomIntakeTest, ASeriesStoresByItsStepAndMovesOn)
{
    int advanced = 0;
    QString status;
    // The series is connected at two points: the intake asks which format the step wants and
    // reports when to advance, while dicom asks for the filing and reports its status.
    intake.series() = {[] { return SeriesStep{.format = SeriesFormat::Dicom}; }, [&] { ++advanced; }};
    dicom.series() = {[] { return kPhoto; }, [&](const QString& text, int) { status = text; }};
    // Goes through the general intake and not through dicom directly, so the test also covers that
    // a Dicom step is passed on to DicomIntake.
    intake.createThumbNail2(newPicture());
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(status, "Status: DICOM-bild sparad!");
    EXPECT_EQ(DicomDataSet::LoadFromFile(storedFiles().at(0))->GetText(tags::ImageComments).trimmed(),
              "Foto");
}

TEST_F(DicomIntakeTest, EveryLoadableFormatGoesThroughTheImportWindowAndIntakeAsItsEntrySays)
{
    const QString inbox = folder + "inbox/";
    makeFolder(inbox);
    QStringList listed, offered, intoDicom;
    // Walks the program's own list, so a format added there is tested without a change here.
    // Expectations are gathered from the entry's uses: Stored for the chooser, Archive for the
    // window's list, IntoDicom for the intake.
    for (const PictureFormat& format : pictureFormats()) {
        if (format.uses.testFlag(PictureUse::Stored))
            offered << format.extension;
        if (!format.read)
            continue;
        const QString name = "picture." + format.extension;
        const std::optional<QByteArray> sample = sampleOf(format, photo());
        const PictureUses taken = PictureUse::Archive | PictureUse::Stored | PictureUse::IntoDicom;
        // Stops the test when a format is put to use but sampleOf has no file for it. Other
        // readable formats get a placeholder, since only their names matter.
        ASSERT_TRUE(sample || !(format.uses & taken)) << "give the test a file of " << name.toStdString();
        replaceFile(inbox + name, sample.value_or("only its name is looked at"));
        if (format.uses.testFlag(PictureUse::Archive))
            listed << name;
        if (format.uses.testFlag(PictureUse::IntoDicom))
            intoDicom << name;
    }
    replaceFile(inbox + "notes.txt", "text");
    listed.sort();
    offered.sort();

    const ImportWindow window = importWindowIn(inbox);
    EXPECT_EQ(window.listed, listed);
    EXPECT_EQ(window.offered, offered);
    // Makes sure that at least one format is offered by the chooser but not listed, so the two
    // expectations cannot be the same by accident.
    EXPECT_TRUE(offered.contains("gif") && !listed.contains("picture.gif"));

    for (const QString& name : intoDicom) {
        SCOPED_TRACE(name.toStdString());
        const DicomRecord filed =
            dicom.createDicomThumbNail({.patient = owner, .path = inbox + name}, kPhoto).stored;
        ASSERT_TRUE(filed) << prompts.lastText().toStdString();
        // Compared with what the program's own reader makes of the file and not with photo(),
        // because some of the formats lose detail.
        EXPECT_EQ(pixelsByGdcm(filed->GetLocation()), rgbBytes(LoadGraphicFile(inbox + name)));
    }
}

TEST_F(DicomIntakeTest, ANewFormatReachesTheImportWindowAndIntakeByItsEntryAndCodecAlone)
{
    const QString inbox = folder + "inbox/";
    makeFolder(inbox);
    QByteArray pgm = "P5\n3 2\n255\n";
    // Six levels for 3 by 2 pixels: 00, 40, 7f in the upper row and 80, c0, ff in the lower. They
    // lie on both sides of 127, where a signed char would go wrong.
    pgm.append(QByteArray::fromHex("00407f80c0ff"));
    replaceFile(inbox + "scan.pgm", pgm);
    replaceFile(inbox + "scan.png", encodePicture(photo(), "png"));

    // Taken before the entry exists, to show that the file is ignored until then and that the
    // entry makes the difference.
    const ImportWindow before = importWindowIn(inbox);
    EXPECT_THAT(before.listed, testing::ElementsAre("scan.png"));
    EXPECT_FALSE(before.offered.contains("pgm"));

    // Stays registered to the end of the test, because both the import window and the intake below
    // need the entry.
    const ScopedPictureFormat entry({.extension = "pgm",
                                     .uses = PictureUse::Archive | PictureUse::Stored | PictureUse::IntoDicom,
                                     .type = "PGM",
                                     .thumbnail = InThumbnailMode::Shrunk,
                                     .read = readTinyPgm});
    const ImportWindow after = importWindowIn(inbox);
    EXPECT_THAT(after.listed, testing::ElementsAre("scan.pgm", "scan.png"));
    EXPECT_TRUE(after.offered.contains("pgm"));

    const DicomRecord filed =
        dicom.createDicomThumbNail({.patient = owner, .path = inbox + "scan.pgm"}, kPhoto).stored;
    ASSERT_TRUE(filed) << prompts.lastText().toStdString();
    // The photo class is stored as RGB, so each grey level appears three times: 40 becomes 404040,
    // and 6 pixels give 18 bytes.
    EXPECT_EQ(pixelsByGdcm(filed->GetLocation()), QByteArray::fromHex("000000404040"
                                                                      "7f7f7f808080"
                                                                      "c0c0c0ffffff"));
}

} // namespace
} // namespace orvand
