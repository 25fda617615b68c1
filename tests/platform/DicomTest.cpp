#include "platform/Error.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/dicom/net/Association.h"
#include "platform/files/Files.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/DicomServers.h"
#include "support/platform/Testing.h"

#include <QTcpServer>

namespace orvand {
namespace {

using enum TransferCode;

class DicomFileTest : public testing::Test {
protected:
    /// The frame as DCMTK's own converter shows it.
    QImage shownByDcmtk(const QString& path, QStringList options = {})
    {
        runTool("dcmj2pnm", options << "+on" << path << folder + "/shown.png");
        return QImage(folder + "/shown.png").convertToFormat(QImage::Format_RGB32);
    }

    const QString folder = scratchFolder();
    const QString in = folder + "/in.dcm";
    const QString out = folder + "/out.dcm";
};

int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (qsizetype i = 0; i < a.sizeInBytes(); ++i)
        largest = std::max(largest, std::abs(a.constBits()[i] - b.constBits()[i]));
    return largest;
}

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

            EXPECT_EQ(
                runTool("dcmdump", {"-Un", "+P", "0002,0010", out}).split('[').value(1).split(']').value(0),
                QByteArray("1.2.840.10008.1.2") + suffix);
            EXPECT_EQ(pixelsByGdcm(out), object->GetBytes(tags::PixelData));
            const auto loaded = DicomDataSet::LoadFromFile(out);
            EXPECT_EQ(loaded->GetTransferSyntax(), code);
            EXPECT_EQ(loaded->GetText(tags::SOPInstanceUID), TestObject().uid());
            EXPECT_EQ(loaded->frame().samples, object->frame().samples);
            EXPECT_EQ(DicomDataSet::LoadFromFile(out, DicomDataSet::Extent::Header)->icon(),
                      (TestObject{.size = {16, 12}}.picture()));
            EXPECT_EQ(loaded->toFileBytes().size(), QFile(out).size());
        }
}

TEST_F(DicomFileTest, ReadsWhatOtherEncodersWriteAndCanUndoIt)
{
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
        EXPECT_LT(QFile(out).size(), 80 * 64);
        EXPECT_EQ(dumpedAttribute(out, "0028,2110"), "01");
        EXPECT_EQ(dumpedAttribute(out, "0008,0018"), photo.uid());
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
    const std::pair<DicomTag, QString> centre{tags::WindowCenter, "300\\10"};
    const std::pair<DicomTag, QString> width{tags::WindowWidth, "900\\20"};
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
        for (const auto& [tag, value] : test.changes)
            object->SetText(tag, value);
        object->SaveToFile(out);
        EXPECT_LE(largestDifference(object->frame().render(), shownByDcmtk(out, test.options)), 2)
            << &test - cases;
    }

    runTool("dcmquant", {TestObject{.bits = 24}.save(in), out});
    EXPECT_LE(largestDifference(DicomDataSet::LoadFromFile(out)->frame().render(), shownByDcmtk(out)), 1);
}

TEST_F(DicomFileTest, FindsEachFrameAndWindowsAnyRegion)
{
    const auto object = TestObject{.bits = 12}.make();
    object->SetBytes(tags::PixelData,
                     TestObject{.instance = 500, .bits = 12}.make()->GetBytes(tags::PixelData), false);
    object->SetText(tags::NumberOfFrames, "2");
    for (const TransferCode code : {LittleEndianExplicit, JpegLosslessSV1, Jpeg2000Lossless}) {
        object->SaveToFile(out, code);
        const auto loaded = DicomDataSet::LoadFromFile(out);
        EXPECT_EQ(loaded->frame(1).samples,
                  (TestObject{.instance = 500, .bits = 12}.make()->frame().samples));
        EXPECT_THROW(loaded->frame(2), Error);
    }

    const DicomFrame frame = object->frame();
    const auto lut = frame.lut(VoiWindow{700, 300});
    EXPECT_EQ(frame.render(lut, {8, 4, 20, 10}, {40, 20}),
              frame.render(lut).copy(8, 4, 20, 10).scaled(40, 20));
}

TEST_F(DicomFileTest, RefusesFilesAndPixelDescriptionsThatLie)
{
    const QByteArray good = readFile(TestObject().save(in));
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not DICOM at all"), QByteArray(4000, '\0'), good.chopped(100)}) {
        replaceFile(out, bytes);
        EXPECT_THROW(DicomDataSet::LoadFromFile(out), Error);
    }
    const std::pair<DicomTag, const char*> lies[] = {
        {tags::Rows, "60000"},        {tags::Columns, "0"},        {tags::NumberOfFrames, "9"},
        {tags::SamplesPerPixel, "3"}, {tags::BitsAllocated, "64"}, {tags::PixelData, ""}};
    for (const TransferCode code : {LittleEndianExplicit, Jpeg2000Lossless})
        for (const auto& [tag, value] : lies) {
            TestObject().make()->SaveToFile(out, code);
            const auto object = DicomDataSet::LoadFromFile(out);
            object->SetText(tag, value);
            EXPECT_THROW(object->frame(), Error) << value;
        }
}

TEST_F(DicomFileTest, TextsSurviveInEveryCharacterSet)
{
    TestObject().save(out);
    EXPECT_EQ(dumpedAttribute(out, "0010,0010"), "Öberg^Åsa");

    const auto object = TestObject().make();
    object->SetText(tags::InstitutionName, "Łódź");
    object->SaveToFile(out);
    EXPECT_EQ(dumpedAttribute(out, "0010,0010"), "Öberg^Åsa");
    EXPECT_EQ(dumpedAttribute(out, "0008,0080"), "Łódź");

    object->SetText(tags::PatientName, "Иванов");
    object->remove(tags::InstitutionName);
    object->SaveToFile(in);
    runTool("dcmconv", {"+C", "ISO_IR 144", in, out});
    EXPECT_EQ(DicomDataSet::LoadFromFile(out)->GetText(tags::PatientName), "Иванов");
}

TEST(DicomDictionaryTest, KnowsOldAndNewKeywords)
{
    for (const char* keyword : {"PatientName", "PatientsName", "PATIENTNAME"})
        EXPECT_EQ(DicomDictionary::TagOfKeyword(keyword), tags::PatientName);
    EXPECT_EQ(DicomDictionary::TagOfKeyword("PatientsSex"), tags::PatientSex);
    EXPECT_EQ(DicomDictionary::TagOfKeyword("PatientSex"), tags::PatientSex);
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
    EXPECT_TRUE(QString::fromUtf8(server.get("/patients?expand")).contains("Öberg^Åsa") ||
                server.get("/patients?expand").contains("\\u00d6berg^\\u00c5sa"));

    const auto answers = client.Find(*imageRequest(stored.patientId));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->GetText(tags::PatientName), "Öberg^Åsa");

    const auto moved = client.Move(*imageRequest(stored.patientId, stored.uid()), server.localPort);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->GetTransferSyntax(), Jpeg2000Lossless);
    EXPECT_EQ(moved[0]->frame().samples, stored.make()->frame().samples);

    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::AnyIPv4, server.localPort)) << "the receiver still listens";
    EXPECT_THROW(client.Move(*imageRequest(stored.patientId, stored.uid()), server.localPort), Error);
    EXPECT_THROW(DicomClient({"ORVAND", "WRONG", server.peer.host, server.peer.port}).Echo(), Error);
}

TEST(DicomClientTest, TheReceiverAnswersOnlyToItsOwnTitle)
{
    const int port = freePort();
    toolkit::Network network(port);
    for (const QString title : {"SOMEBODY", "ORVAND"}) {
        QProcess caller;
        caller.start("echoscu", {"-aec", title, "127.0.0.1", QString::number(port)});
        ASSERT_TRUE(toolkit::waitForData({network.listeningSocket()}, 60, {}));
        EXPECT_EQ(toolkit::Association::accept(network, "ORVAND") != nullptr, title == "ORVAND");
        caller.waitForFinished();
    }
}

TEST(DicomClientTest, SendsUncompressedToAServerThatRefusesOurSyntax)
{
    const QueryRetrieveServer server;
    DicomClient client(server.peer);
    for (const TransferCode code : {Deflated, Jpeg2000Lossless}) {
        const TestObject stored{.instance = int(code), .bits = 24};
        client.StoreToServer(*stored.make(), code);
        const auto request = imageRequest(stored.patientId, stored.uid());
        request->remove(tags::PatientName);
        request->SetText(tags::StudyInstanceUID, "1.2.3.1");
        request->SetText(tags::SeriesInstanceUID, "1.2.3.1.1");
        const auto moved = client.Move(*request, server.localPort);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0]->frame().render(), stored.picture());
    }
}

} // namespace
} // namespace orvand
