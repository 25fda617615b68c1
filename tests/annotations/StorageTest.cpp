/*
 * Pins down the stored form of annotations byte by byte, from single values to whole objects,
 * trailers and database rows. Short descriptions become bytes through bytes(), are read into
 * objects with PropertyReader and written back with PropertyWriter for comparison. The same blobs
 * are then compressed and placed either in a trailer at the end of a stream or in the rows of a
 * drawing layer. Damaged and foreign data is fed in at each of these levels, to fix which objects
 * survive and when an error is reported. The row tests run on the database of the SiteTest
 * fixture.
 */
#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCTextObjOnImg.h"
#include "annotations/model/AnnotationKinds.h"
#include "annotations/storage/AnnotationLibrary.h"
#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/BlobValues.h"
#include "annotations/storage/DrawLayerRows.h"
#include "platform/Error.h"
#include "support/core/TestSite.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

// Expected data is spelled out here, without the program's own writer and compressor.

/// Numbers are bytes; 'quoted words' are short strings.
QByteArray bytes(const QString& description)
{
    // Items are split at spaces, so a quoted word cannot hold one. A number that cannot be parsed
    // silently becomes the byte 0, and 200 becomes the byte 0xC8.
    QByteArray result;
    for (const QString& item : description.split(' ', Qt::SkipEmptyParts)) {
        if (item.startsWith('\''))
            result += '\6' + QByteArray(1, char(item.size() - 2)) + item.mid(1).chopped(1).toLatin1();
        else
            result += char(item.toInt());
    }
    return result;
}

QByteArray deflated(const QByteArray& data)
{
    // qCompress() puts a four-byte length before the zlib stream; the stored data has no such
    // prefix. The level matters, since results are compared byte for byte.
    return qCompress(data, 9).mid(4);
}

const QByteArray kMagic = "QX@UlvenorsAB";

QByteArray trailer(int count, const QByteArray& body, int start = 0)
{
    // The count and the start offset are given as one byte followed by zeros, so both have to stay
    // below 256. The start is the position of the trailer in its stream and stands right before
    // the closing magic.
    return kMagic + char(count) + QByteArray(19, 0) + deflated(body) + char(start) + QByteArray(3, 0) +
           kMagic;
}

QString base(const QString& bounds = "2 0 2 0 2 100 2 20")
{
    // An integer is a tag and its bytes, so "2 4" is the value 4. The first integer is the level
    // of this part of the blob, which tells the reader which fields follow.
    return "2 1 " + bounds + " 2 4 'clRed' 2 3 'Namn' " + bounds + " 2 100 8 9 ";
}

const QString kRectangleLevel = "2 2 2 1 2 0 2 0 9 ";
// The number of points comes first, then x and y of each: (10, 20) and (300, 40), where 300 is 44
// + 1 * 256 under the two-byte tag 3.
const QString kPoints = "2 2 2 10 2 20 3 44 1 2 40 ";
const QString kTips = "2 1 2 6 2 4 'clLime' '$00123456' 8 ";
// After the base part come the line's own level 2, the points, and one more value that a level 1
// line lacks.
const QString kLine = base() + "2 2 " + kPoints + "2 2";
const QString kMeasurementLevel1 = kPoints + kTips + "2 1 2 2 9 3 254 0 2 1 2 3 2 5 ";
// Two by one pixels, red and blue.
const QString kBitmap =
    "424D3E000000000000003600000028000000020000000100000001001800000000000800000000000000000000"
    "0000000000000000000000FFFF00000000";

QByteArray blobOf(const TKCBaseObjOnImg& object)
{
    PropertyWriter out;
    object.SavePropsToBlob(out);
    return out.bytes();
}

// Reads a blob into a fresh object and expects nothing left over, so a description with too many
// values fails as well.
template <class Kind>
Kind loaded(const QString& description)
{
    Kind object;
    PropertyReader in(bytes(description));
    object.LoadPropsFromBlob(in);
    EXPECT_EQ(in.remaining(), 0);
    return object;
}

TEST(PropertyStream, EachValueTakesItsShortestForm)
{
    // The size is chosen by the signed range: 100 and -128 fit one byte, 200 and -129 need two,
    // and 70000 takes four. The low byte comes first, so 70000 is 112 + 17 * 256 + 1 * 65536.
    const std::pair<int, const char*> integers[] = {
        {100, "2 100"}, {-128, "2 128"}, {200, "3 200 0"}, {-129, "3 127 255"}, {70000, "4 112 17 1 0"}};
    for (const auto& [value, expected] : integers) {
        PropertyWriter out;
        out.writeInteger(value);
        EXPECT_EQ(out.bytes(), bytes(expected));
        EXPECT_EQ(PropertyReader(bytes(expected)).readInteger(), value);
    }
    // Plain ASCII takes tag 6 with a one-byte length up to 255 characters, and tag 12 with a
    // four-byte length beyond that. Other text takes the shorter of UTF-8 (tag 20) and UTF-16 (tag
    // 18): "Mä" is 3 bytes against 4, while "ä" is 2 in both and goes to UTF-16. Tag 18 counts
    // characters, not bytes.
    const std::pair<QString, QByteArray> texts[] = {
        {"", bytes("18 0 0 0 0")},
        {"Pil", bytes("6 3 80 105 108")},
        {"Mä", bytes("20 3 0 0 0 77 195 164")},
        {"ä", bytes("18 1 0 0 0 228 0")},
        {QString(255, 'x'), bytes("6 255") + QByteArray(255, 'x')},
        {QString(256, 'x'), bytes("12 0 1 0 0") + QByteArray(256, 'x')}};
    for (const auto& [text, expected] : texts) {
        PropertyWriter out;
        out.writeString(text);
        EXPECT_EQ(out.bytes(), expected);
        EXPECT_EQ(PropertyReader(expected).readString(), text);
    }
    // The writer uses tag 6 for ASCII, but the reader also has to accept a single-byte ä under it.
    EXPECT_EQ(PropertyReader(bytes("6 1 228")).readString(), "ä");
}

TEST(PropertyStream, IdentifiersAndSetsCanBeWrittenAndPassedOver)
{
    PropertyWriter out;
    out.writeIdentifier("a");
    out.writeSet({"b", "c"});
    out.writeBoolean(true);
    // A set has no count; it is a run of short strings ended by an empty one. Passing over it must
    // consume that 0 too, or the boolean after it would be misread.
    ASSERT_EQ(out.bytes(), bytes("7 1 97  11 1 98 1 99 0  9"));
    PropertyReader in(out.bytes());
    in.skipValue();
    in.skipValue();
    EXPECT_TRUE(in.readBoolean());
}

TEST(PropertyStream, RefusesLengthsBeyondTheDataAndWrongTags)
{
    // In turn: a length of 5 with one byte left, two lengths far beyond the data, an integer where
    // a string is expected, and no tag at all. The length under tag 18 is 2147483647 characters,
    // whose size in bytes no longer fits 32 bits.
    for (const char* text : {"6 5 65", "12 255 255 255 255", "18 255 255 255 127 65 0", "2 1", ""})
        EXPECT_THROW(PropertyReader(bytes(text)).readString(), Error) << text;
    // Claims 2147483647 points but holds just one.
    PropertyReader hugeCount(bytes("4 255 255 255 127 2 1 2 1"));
    EXPECT_THROW(readPoints(hugeCount), Error);
    // A last digit without a partner is dropped, while a character that is not a hex digit throws.
    EXPECT_EQ(HexStringToBitmap("424D7"), "BM");
    EXPECT_THROW(HexStringToBitmap("42XY"), Error);
}

TEST(AnnotationColor, IsStoredByNameOrAsBlueGreenRed)
{
    EXPECT_EQ(AnnotationColor().text(), "clWindowText");
    EXPECT_EQ(AnnotationColor(QColor(128, 128, 0)).text(), "clOlive");
    // The digits after $00 are blue, green and red: AB, 02 and 01.
    EXPECT_EQ(AnnotationColor(QColor(1, 2, 0xAB)).text(), "$00AB0201");
    EXPECT_EQ(AnnotationColor::fromText("$00AB0201").color(), QColor(1, 2, 0xAB));
    // Decimal numbers are read as well: 255 has only the red byte set, and -16777208 is
    // 0xFF000008, which maps to a system colour name.
    EXPECT_EQ(AnnotationColor::fromText("255").text(), "clRed");
    EXPECT_EQ(AnnotationColor::fromText("-16777208").text(), "clWindowText");
    EXPECT_THROW(AnnotationColor::fromText("röd"), Error);
}

TEST(AnnotationBlob, EveryKindWritesBackTheBytesThatItRead)
{
    using enum AnnotationType;
    // The two text boxes store a height that follows the font, so it is measured here.
    const int line = AnnotationText{"Hej", "Arial", 12}.height(90);
    const QString text = "'Hej' 'Arial' 2 12 'clNavy' ";
    const QString stamp = "'Stift' 'Titan' 9 '" + kBitmap + "' ";
    // The measured heights are spelled with the one-byte tag 2, so line + 48 may not exceed 127;
    // the writer would then switch to tag 3.
    const std::pair<AnnotationType, QString> blobs[] = {
        {Text, base() + kRectangleLevel + "2 1 'Hej'"},
        {Memo, base(QString("2 5 2 6 2 100 2 %1").arg(line + 15)) + kRectangleLevel + "2 1 " + text},
        {FreeHand, base() + "2 1 2 1 " + kPoints + "'clBlue' 2 6 2 50 'clGreen'"},
        {Line, kLine},
        {Arrow, base() + "2 1 " + kPoints + kTips},
        {ArrowMemo, base() + "2 2 " + kPoints + "2 1 " + kTips + text +
                        QString("3 44 1 2 40 3 164 1 2 %1").arg(line + 48)},
        {Measurement, base() + "2 5 " + kMeasurementLevel1 + "'Arial' 2 12 'clNavy' 'Rot' 2 1 2 4"},
        {OldStamp, base() + kRectangleLevel + "2 1 " + stamp},
        {Stamp, base("2 5 2 6 2 10 2 9") + "2 2 " + stamp + "2 50"},
    };
    for (const auto& [type, description] : blobs) {
        const auto object = findAnnotationKind(type)->create();
        SCOPED_TRACE(object->className().toStdString());
        PropertyReader in(bytes(description));
        object->LoadPropsFromBlob(in);
        EXPECT_FALSE(object->savedByOtherVersion());
        // Writing a clone instead of the object also shows that cloning carries over what the blob
        // holds.
        EXPECT_EQ(blobOf(*object->clone()), bytes(description));

        // Cuts the blob at every length short of the whole. This comes after the comparison
        // because each attempt loads into the same object.
        for (int length = 0; length < bytes(description).size(); ++length) {
            PropertyReader cut(bytes(description).first(length));
            EXPECT_THROW(object->LoadPropsFromBlob(cut), Error) << length;
        }
    }
}

TEST(AnnotationBlob, ValuesLandInTheirOwnFields)
{
    const auto measurement = loaded<TKCMeasureMouseSampleObjOnImg>(base() + "2 5 " + kMeasurementLevel1 +
                                                                   "'A' 2 9 'clRed' 'Rot' 2 2 2 4");
    EXPECT_EQ(measurement.Caption, "Namn");
    EXPECT_EQ(measurement.LineWidth(), 3);
    EXPECT_TRUE(measurement.ScaleLineWidth);
    EXPECT_EQ(measurement.points, (QPolygon{{10, 20}, {300, 40}}));
    EXPECT_EQ(measurement.KCToTipStyle(), TKCArrowTipStyle::atsDoughnut);
    EXPECT_EQ(measurement.KCArrowDirection(), TKCArrowDirection::adBetween);
    EXPECT_EQ(measurement.StartPointColor.color(), QColor(Qt::green));
    EXPECT_EQ(measurement.KCShowMeasurements, TKCShowMeasurements::smAngle);
    // The points are 290 and 20 pixels apart, a distance of about 290.7, and 290.7 / 254 is 1.144
    // inches.
    EXPECT_EQ(measurement.segmentLabel(0), "1,144 inch");
    EXPECT_EQ(measurement.hint(), "Rot");

    const auto stamp = loaded<TKCImage32ObjOnImg>(base() + "2 1 'Stift' 'Titan' 8 '" + kBitmap + "'");
    EXPECT_EQ(stamp.hint(), "Stift Titan");
    // The second pixel is stored as FF0000 in the order blue, green, red.
    EXPECT_EQ(stamp.FrontBmp().pixel(1, 0), qRgb(0, 0, 255));
}

TEST(AnnotationBlob, OlderLevelsKeepTheDefaultsOfLaterFields)
{
    // At base level 0 the blob goes straight on to the line's own level 1. With no caption stored,
    // the class name stands in for it.
    const auto line = loaded<TKCLineMouseSampleObjOnImg>("2 0 2 1 " + kPoints);
    EXPECT_TRUE(line.savedByOtherVersion());
    EXPECT_EQ(line.Caption, "TKCLineMouseSampleObjOnImg");
    EXPECT_EQ(line.KCPointIndicator, TKCArrowTipStyle::atsSquare);

    const auto measurement =
        loaded<TKCMeasureMouseSampleObjOnImg>(base() + "2 3 " + kMeasurementLevel1 + "'A' 2 9 'clRed' 'Rot'");
    EXPECT_EQ(measurement.KCShowMeasurements, TKCShowMeasurements::smBoth);

    // Ends after the text, with no place stored for the box. Its corner then lies 100 pixels to
    // the left of the arrow's second point, (300, 40).
    const auto arrow = loaded<TKCArrowMemoMouseSampleObjOnImg>(base() + "2 1 " + kPoints + "2 3 " + kTips +
                                                               "'Hej' 'Arial' 2 12 'clNavy'");
    EXPECT_EQ(arrow.textRect({}).topLeft(), QPoint(200, 40));
}

TEST(AnnotationTrailer, IsWrittenAfterOtherDataAndFoundFromTheEnd)
{
    AnnotationList objects;
    objects.add(TKCTextObjOnImg());
    objects.add(loaded<TKCLineMouseSampleObjOnImg>(kLine));
    QByteArray stream = "other";
    SaveObjectsToStream(stream, objects);
    // The default text box is left out, so the count is 1 and the body holds the line alone, led
    // by its kind number 9. The start is 5, the length of "other".
    EXPECT_EQ(stream, "other" + trailer(1, bytes("9 " + kLine), 5));

    // One zero byte after the closing magic must not hide the trailer.
    for (const QByteArray& value : {stream, QByteArray(stream + '\0')}) {
        const LoadedAnnotations read = LoadObjectsFromStream(value);
        ASSERT_EQ(read.objects.size(), 1);
        EXPECT_EQ(blobOf(read.objects.at(0)), bytes(kLine));
    }
}

TEST(AnnotationTrailer, OtherDataIsNeitherReadNorReplaced)
{
    QByteArray empty;
    // Even an empty list writes a trailer, and a stream that holds nothing else may be replaced.
    SaveObjectsToStream(empty, {});
    EXPECT_TRUE(isReplaceableByTrailer({}));
    EXPECT_TRUE(isReplaceableByTrailer(empty + '\0'));
    const QByteArray good = trailer(1, bytes("9 " + kLine));
    // In turn: no trailer, a lone magic, a closing magic that differs only in case, a start offset
    // that does not match, and a valid trailer behind foreign bytes that replacing would destroy.
    // None of these counts as an error.
    for (const QByteArray& value :
         {QByteArray("%PDF-1.4"), kMagic, QByteArray(good.chopped(1) + 'b'),
          trailer(1, bytes("9 " + kLine), 250), QByteArray("%PDF" + trailer(0, "x", 4))}) {
        EXPECT_FALSE(isReplaceableByTrailer(value));
        EXPECT_TRUE(LoadObjectsFromStream(value).objects.isEmpty());
        EXPECT_EQ(LoadObjectsFromStream(value).error, "");
    }
}

TEST(AnnotationTrailer, KeepsTheObjectsBeforeDamageAndReportsIt)
{
    const QString readable = "1 " + base() + kRectangleLevel + "9 " + kLine;
    // The count promises three objects. The third has an unknown kind, then is cut short, then is
    // absent; each time the line before it is kept.
    for (const QString& rest : {QString(" 77 2 1"), QString(" 9 2 1 2"), QString()}) {
        const LoadedAnnotations read = LoadObjectsFromStream(trailer(3, bytes(readable + rest)));
        ASSERT_EQ(read.objects.size(), 1);
        EXPECT_EQ(read.objects.at(0).type(), AnnotationType::Line);
        EXPECT_NE(read.error, "");
    }
}

using AnnotationRows = SiteTest;

TEST_F(AnnotationRows, SavingReplacesOnlyThatPicturesRows)
{
    AnnotationList objects;
    objects.add(loaded<TKCLineMouseSampleObjOnImg>(kLine));
    objects.add(TKCMeasureMouseSampleObjOnImg());
    objects.at(1).Caption = QString(60, 'x');
    // The other two keys differ from (1, 7) in one number each, so a delete that ignored either
    // the patient or the picture would show up below.
    for (const auto& [patient, picture] : {std::pair{1, 7}, {2, 7}, {1, 8}})
        SaveDrawLayer(db, patient, picture, objects);
    objects.remove(1);
    SaveDrawLayer(db, 1, 7, objects);

    const Rows rows = db.rows("SELECT * FROM PATBILDERDRAWLAYER WHERE PATIENTNR = 1 AND BILDLOPNR = 7");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer("LOPNR"), 0);
    EXPECT_EQ(rows[0].text("NAMN"), "Namn");
    EXPECT_EQ(rows[0].text("CLASSTYPENAME"), "TKCLineMouseSampleObjOnImg");
    EXPECT_EQ(rows[0].bytes("KOMPONENTDATA"), deflated(bytes(kLine)));
    EXPECT_EQ(LoadDrawLayer(db, 2, 7).objects.size(), 2);
    EXPECT_EQ(LoadDrawLayer(db, 1, 8).objects.size(), 2);
}

TEST_F(AnnotationRows, AreReadInOrderPastUnknownClassesUntilADamagedOne)
{
    const auto add = [&](int number, const char* className, const QByteArray& data) {
        db.insert("PATBILDERDRAWLAYER", {{"PATIENTNR", 1},
                                         {"BILDLOPNR", 1},
                                         {"LOPNR", number},
                                         {"CLASSTYPENAME", className},
                                         {"KOMPONENTDATA", data}});
    };
    // Added out of order on purpose: the row numbered 2 has to come out first. The class name in
    // lower case and the text box are passed over without their junk ending the read, since the
    // line numbered 9 is the second object. The memo numbered 12 then gives the error.
    add(9, "TKCLineMouseSampleObjOnImg", deflated(bytes(kLine)));
    add(2, "TKCArrowMouseSampleObjOnImg", deflated(bytes(base() + "2 1 " + kPoints + kTips)));
    add(4, "tkclinemousesampleobjonimg", "junk");
    add(5, "TKCTextObjOnImg", "junk");
    add(12, "TKCMemoObjOnImg", "junk");

    const LoadedAnnotations read = LoadDrawLayer(db, 1, 1);
    ASSERT_EQ(read.objects.size(), 2);
    EXPECT_EQ(read.objects.at(0).type(), AnnotationType::Arrow);
    EXPECT_NE(read.error, "");
}

TEST_F(AnnotationRows, TheLibraryGivesStampsAndTemplatesInSwedishOrder)
{
    // Here the bitmap is stored as compressed raw bytes, unlike in an object's blob, where it is
    // hexadecimal text.
    const QByteArray picture = deflated(QByteArray::fromHex(kBitmap.toLatin1()));
    // Leaves only the rows inserted below, so that the count of stamps is exact.
    db.execute("DELETE FROM BITMAPOBJECTS");
    db.insert("BITMAPOBJECTS", {{"LOPNR", 1}, {"NAMN", "Ö"}, {"BITMAPDATA", picture}});
    db.insert("BITMAPOBJECTS", {{"LOPNR", 2}, {"NAMN", "Utan bild"}});
    // Sorts first although it is added last, because Ö comes after Z in Swedish. Its picture has
    // been unpacked and packed again, so the pixel check below covers both functions.
    db.insert("BITMAPOBJECTS", {{"LOPNR", 3},
                                {"NAMN", "Z"},
                                {"SHOWDIALOG", true},
                                {"STATICTEXT", "Fast"},
                                {"BITMAPDATA", packBitmapData(unpackBitmapData(picture))}});
    db.execute("INSERT INTO OBJEKTTMALL (LOPNR, MALLTYP, MALLTEXT) VALUES (1, 1, 'Rot'), (2, 0, 'Stift'), "
               "(3, 1, 'Ben')");

    const std::vector<TBitmapObject> stamps = loadBitmapObjects(db);
    // The row without a picture is left out.
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0].StaticText, "Fast");
    EXPECT_TRUE(stamps[0].ShowDialog);
    EXPECT_EQ(stamps[0].Bmp.pixel(0, 0), qRgb(255, 0, 0));
    // The template of type 0 is left out, and the others come by text rather than by number.
    EXPECT_THAT(loadTextTemplates(db, TemplateType::Measurement), testing::ElementsAre("Ben", "Rot"));
}

} // namespace
} // namespace orvand
