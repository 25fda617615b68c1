/*
 * Checks the value side of groupings without a window or a database. Panels are written to and
 * read from a binary stream and an exchange file, with cut, foreign and incomplete input among the
 * cases. The arrangement functions then decide which picture each panel shows, by date in rows or
 * by place in stacks, and scale panels to a given size. An arrangement has one number per panel in
 * the order given, counted from 1 within that panel's pictures, with 0 for an empty panel.
 */
#include "archive/groupings/Arrangement.h"
#include "archive/groupings/GroupingFile.h"
#include "archive/groupings/PanelStream.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvand {
namespace {

// Takes the length from the array, less the closing null. A plain conversion from a C string would
// stop at the first null inside the data.
template <std::size_t Size>
QByteArray bytes(const char (&text)[Size])
{
    return {text, Size - 1};
}

const GroupPanel kDesign{.bounds = {10, 300, 90, 20},
                         .Caption = "Höger",
                         .Hint = ";10002;3;",
                         .groupNumber = 1,
                         .fullSize = true,
                         .BildFlik = -1};

// The same panel as kDesign, in stream form. The order of the properties matters, since writing is
// compared byte for byte, and a change to one of the two constants needs the same change in the
// other.
const QByteArray kStream = bytes("TPF0\6TPanel\0"
                                 "\3Tag\2\xff"
                                 "\4Left\2\12"
                                 "\3Top\3\x2c\1"
                                 "\5Width\2\x5a"
                                 "\6Height\2\x14"
                                 "\4Hint\6\11;10002;3;"
                                 "\16Margins.Bottom\2\1"
                                 "\12BevelInner\7\10bvRaised"
                                 "\7Caption\24\6\0\0\0Höger"
                                 "\16UseDockManager\10"
                                 "\0\0");

TEST(PanelStream, IsWrittenAndReadByteForByte)
{
    // Compared as hex so that a difference can be read in the failure message.
    EXPECT_EQ(writePanelStream(kDesign).toHex(), kStream.toHex());
    EXPECT_EQ(readPanelStream(kStream), kDesign);
}

TEST(PanelStream, SkipsWhatItDoesNotKnowAndAssumesDefaults)
{
    const GroupPanel panel = readPanelStream(bytes("TPF0\6TPanel\2P1"
                                                   "\5Color\4\0\xff\xff\0"
                                                   "\15StyleElements\13\6seFont\10seBorder\0"
                                                   "\4Left\4\xff\xff\xff\x7f"
                                                   "\12ParentFont\10"
                                                   "\7Caption\6\2\xc5r"
                                                   "\0\0"));
    // Properties without a field in GroupPanel are passed over whatever their type, and the
    // reading goes on behind them. Width and height are not given and become 90, while a far too
    // large Left is held at kLargestPanelMeasure.
    EXPECT_EQ(panel, (GroupPanel{.bounds = {kLargestPanelMeasure, 0, 90, 90}, .Caption = "År"}));
}

TEST(PanelStream, RefusesCutAndForeignData)
{
    // Every shorter beginning is tried, from nothing up to one byte less than the whole. Each must
    // end in Error and not in a half-filled panel.
    for (qsizetype length = 0; length < kStream.size(); ++length)
        EXPECT_THROW(readPanelStream(kStream.left(length)), Error) << length;
    EXPECT_THROW(readPanelStream("TPF1" + kStream.mid(4)), Error);
    // The stated length goes far beyond the bytes that follow and must be refused, not believed.
    EXPECT_THROW(readPanelStream(bytes("TPF0\6TPanel\0\4Hint\14\xff\xff\xff\x7f;1;\0\0")), Error);
}

TEST(GroupingFile, IsWrittenAfreshInTheExchangeFormat)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.bgo");
    GroupPanel panel = kDesign;
    panel.Filtyp = "PNG";
    panel.Modality = "IO";
    panel.Efterbehandling = 262149;
    writeGroupingFile(path, {.name = "Gammal", .panels = {panel, panel}});
    // The second grouping has fewer panels. A section for panel 2 left over from the first would
    // be read back as part of it, so the file must be replaced and not merely updated.
    writeGroupingFile(path, {.name = "Status", .panels = {panel}});
    // Blank lines between the sections are left out of the comparison. The ö is a single byte
    // here, so the file is not in UTF-8.
    EXPECT_EQ(readFile(path).replace("\r\n\r\n", "\r\n"),
              "[Gruppproperties]\r\nGruppnamn=Status\r\n[GroupPanel1]\r\nLeft=10\r\nTop=300\r\nWidth=90\r\n"
              "Height=20\r\nShowFullSize=1\r\nCategories=H\xf6ger\r\nDicomServer=0\r\nModality=IO\r\n"
              "SopKlass=\r\nFiltyp=PNG\r\nGruppnummer=1\r\nEfterbehandling=262149\r\nStudyDesc=\r\n");

    // The file holds neither codes nor archive tab, so a panel that is read back has these two at
    // their defaults.
    panel.Hint.clear();
    panel.BildFlik = 0;
    EXPECT_EQ(readGroupingFile(path).panels, QList{panel});
}

TEST(GroupingFile, EndsAtAGapAndTakesNoPathAsFileType)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.bgo");
    replaceFile(path, "[GroupPanel1]\nCategories=A\nFiltyp=/../\n[GroupPanel3]\nCategories=B\n");
    // Reading stops at the missing section 2, so panel 3 is not taken in. A Filtyp with path
    // characters is dropped, and the missing measures become 10, 10, 100, 100 with full size on.
    EXPECT_EQ(readGroupingFile(path).panels,
              (QList{GroupPanel{.bounds = {10, 10, 100, 100}, .Caption = "A", .fullSize = true}}));
}

FilledPanel inRow(int number, const QStringList& dates)
{
    return {{.groupNumber = number}, dates};
}

FilledPanel at(int top, const QString& codes, int pictures)
{
    return {{.bounds = {0, top, 9, 9}, .Hint = codes}, QStringList(pictures, "2021-03-01")};
}

TEST(Arrangement, EachRowShowsTheNewestDateBeforeThatOfTheRowAbove)
{
    const QStringList both{"2021-03-01", "2020-05-02"};
    // Row 1 takes the newest date, 2021-03-01, which is the second in its first panel and absent
    // from the other: 2 and 0. Row 2 takes the next older, 2020-05-02, again 2 and 0. Nothing
    // older is left for row 3. Dates with and without hyphens count as equal.
    EXPECT_EQ(arrangeInRows({inRow(2, both), inRow(1, {"20200502", "20210301"}), inRow(1, {"2020-05-02"}),
                             inRow(2, {"2021-03-01"}), inRow(3, both)}),
              (Arrangement{2, 2, 0, 0, 0}));
    // Row 3 does not move up when row 2 is missing. It stays empty, although an older date is
    // there.
    EXPECT_EQ(arrangeInRows({inRow(1, both), inRow(3, both)}), (Arrangement{1, 0}));
}

TEST(Arrangement, AStackFillsFromBelowUnlessPicturesAreTooFew)
{
    // Two pictures for three panels: the lowest one, at 200, stays empty, the middle one shows 1
    // and the top one 2.
    EXPECT_EQ(arrangeInStacks({at(0, ";1;", 2), at(200, ";1;", 2), at(100, ";1;", 2)}),
              (Arrangement{2, 0, 1}));
    // Panels with the same codes form a stack. At equal height the later one counts as the lower,
    // which gives 2 and 1. The panel with ";2;" starts again at 1, and the one without pictures
    // gets 0.
    EXPECT_EQ(arrangeInStacks({at(0, ";1;", 5), at(0, ";1;", 5), at(0, ";2;", 5), at(0, ";3;", 0)}),
              (Arrangement{2, 1, 1, 0}));
    // With 60 pictures for 51 panels, the lowest panel still stays empty, as if there were 50
    // pictures.
    EXPECT_EQ(arrangeInStacks(QList<FilledPanel>(51, at(0, ";1;", 60))).mid(48), (Arrangement{2, 1, 0}));
}

TEST(Arrangement, ScalingKeepsProportionsAndTheOuterMargin)
{
    // The panels reach to 1000 by 800. Into 500 by 600 that gives 0.5 and 0.75, and the smaller
    // serves both directions, so a height of 100 becomes 50. The first panel keeps its corner at
    // 10, 20, where halving would have moved it to 5, 10.
    EXPECT_EQ(scaledToFit({{10, 20, 301, 100}, {505, 403, 495, 397}}, {500, 600}),
              (QList<QRect>{{10, 20, 150, 50}, {252, 202, 247, 198}}));
    // Without panels there is no extent to scale from, and the result is empty.
    EXPECT_EQ(scaledToFit({}, {500, 600}), QList<QRect>());
}

} // namespace
} // namespace orvand
