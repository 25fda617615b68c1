/*
 * Exercises the thumbnail grid through its viewport: layout, tool tip, selection, stepping, check
 * boxes and the decoding of pictures, and ends with a test of opening documents. Tests add items,
 * keep the ids they get back and use cellOf to find where to click or look. Decoding finishes
 * later than add, so a check of pixels, side files or signals first waits until the grid is
 * settled. Positions, and what counts as in view, depend on the size given to the grid.
 */
#include "archive/opening/OpenDocument.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/files/Files.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/FolderOpener.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QList<ThumbnailId> idsOf(const std::vector<Thumbnail>& items)
{
    QList<ThumbnailId> ids;
    std::ranges::transform(items, std::back_inserter(ids), &Thumbnail::id);
    return ids;
}

class ThumbnailGridTest : public testing::Test {
protected:
    ThumbnailGridTest()
    {
        grid.resize(400, 300);
        grid.show();
    }

    ThumbnailId add(ThumbnailKind kind = ThumbnailKind::File)
    {
        return grid.add({.kind = kind, .FileName = file});
    }

    /// As the nearest pure colour, since scaling may be off by a level.
    QColor middleOf(ThumbnailId id)
    {
        // A grab taken before the decoding is done would not show the picture. The cell must also
        // lie in view, as the grab covers the viewport only.
        EXPECT_TRUE(eventually([&] { return grid.isSettled(); }));
        const QColor seen = grid.viewport()->grab().toImage().pixelColor(grid.cellOf(id).center());
        // Integer division splits each channel at 128: 250 / 128 is 1 and gives 255, while 3 / 128
        // is 0 and gives 0.
        return {seen.red() / 128 * 255, seen.green() / 128 * 255, seen.blue() / 128 * 255};
    }

    const QString folder = scratchFolder() + '/';
    // Uses folder, so it must stay declared after it.
    const QString file = writePlainPicture(folder + "a.png", Qt::blue);
    ThumbnailGrid grid;
};

TEST_F(ThumbnailGridTest, FlowsInRowsAndFollowsTheWidth)
{
    const ThumbnailId ids[] = {add(), add(), add(), add()};
    // Cells are 124 wide and start 127 apart from x = 3, so the third is at 3 + 2 * 127 = 257.
    // Rows are 135 apart, which puts the second at 3 + 135 = 138. A width of 383 is just too
    // little for three.
    EXPECT_EQ(grid.cellOf(ids[2]), QRect(257, 3, 124, 132));
    EXPECT_EQ(grid.cellOf(ids[3]).topLeft(), QPoint(3, 138));
    grid.resize(383, 300);
    EXPECT_EQ(grid.cellOf(ids[2]).topLeft(), QPoint(3, 138));
}

TEST_F(ThumbnailGridTest, APicturesHintGivesItsSizeAndNote)
{
    const QPoint middle = grid.cellOf(grid.add({.FileName = file, .Anteckning = "Före"})).center();
    // Sending the event directly avoids waiting for the hover delay. The event carries the point
    // both in the viewport and on the screen.
    QHelpEvent help(QEvent::ToolTip, middle, grid.viewport()->mapToGlobal(middle));
    QCoreApplication::sendEvent(grid.viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains("0 MB\nFöre")) << qPrintable(QToolTip::text());
}

TEST_F(ThumbnailGridTest, ClicksKeepTheOrderOfSelectionAndNeverListVideos)
{
    const ThumbnailId a = add(), b = add(), c = add(), video = add(ThumbnailKind::Video);
    // The second Ctrl-click on b takes it out again, which leaves c and a in the order they were
    // clicked. The video is marked but not selected, and marked() answers in the order of the grid
    // instead.
    for (const ThumbnailId id : {c, video, b, a, b})
        clickThumbnail(grid, id, Qt::ControlModifier);
    EXPECT_THAT(idsOf(grid.selection()), ElementsAre(c, a));
    EXPECT_THAT(idsOf(grid.marked()), ElementsAre(a, c, video));

    // A click without Ctrl replaces the whole selection.
    clickThumbnail(grid, b);
    EXPECT_THAT(idsOf(grid.selection()), ElementsAre(b));
    grid.remove(b);
    EXPECT_THAT(grid.selection(), IsEmpty());
    // Removing the current picture must clear current() too, or it would point at an item that is
    // gone.
    EXPECT_EQ(grid.current(), nullptr);
}

TEST_F(ThumbnailGridTest, SteppingWrapsRoundAndNeverLeavesAnUnmarkedPictureListed)
{
    const ThumbnailId a = add(), b = add(), c = add();
    clickThumbnail(grid, b);
    // From b the steps go to c, past the end to a, and back past the start to c.
    for (const auto& [direction, expected] : {std::pair{+1, c}, {+1, a}, {-1, c}}) {
        grid.step(direction);
        EXPECT_THAT(idsOf(grid.marked()), ElementsAre(expected));
        EXPECT_EQ(grid.current()->id, expected);
    }
    // Stepping marks a picture without selecting it, and b, selected by the click, has dropped
    // out.
    EXPECT_THAT(grid.selection(), IsEmpty());
}

TEST_F(ThumbnailGridTest, CheckBoxesAreListedInTheOrderOfTicking)
{
    const ThumbnailId a = add(ThumbnailKind::Import), b = add(ThumbnailKind::Import);
    const QSignalSpy changes(&grid, &ThumbnailGrid::checkedChanged);
    // A click on the picture itself does not tick its box, so the signal count below stays at the
    // two clicks on boxes.
    clickThumbnail(grid, a);
    // The box is hit 10 pixels in from the left edge of the cell and 8 up from its bottom.
    for (const ThumbnailId id : {b, a})
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellOf(id).bottomLeft() + QPoint(10, -8));
    EXPECT_THAT(idsOf(grid.checked()), ElementsAre(b, a));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ThumbnailGridTest, PrefersASoundSideFileAndWritesOneOnlyForStoredPictures)
{
    const QString withSide = writePlainPicture(folder + "side.png", Qt::blue);
    // The side file is white and its picture blue, so the colour shown tells which was read. It is
    // found with its extension in lower case as well, and the damaged a.TMB makes the grid fall
    // back on the picture.
    QFile::copy(writePlainPicture(folder + "white.jpg", Qt::white), folder + "side.tmb");
    replaceFile(folder + "a.TMB", "damaged");
    EXPECT_EQ(middleOf(grid.add({.FileName = withSide})), QColor(Qt::white));
    EXPECT_EQ(middleOf(add()), QColor(Qt::blue));

    grid.add({.FileName = writePlainPicture(folder + "stored.png"), .skapaThumbnail = true});
    // Called for its wait, not its colour: both pictures must be settled before the side files are
    // looked for. The one marked New gets none, although it asks for it as the stored one does.
    middleOf(grid.add(
        {.marker = Marker::New, .FileName = writePlainPicture(folder + "red.png"), .skapaThumbnail = true}));
    EXPECT_EQ(LoadJpegFile(folder + "stored.TMB").width(), 170);
    EXPECT_FALSE(QFile::exists(folder + "red.TMB"));
}

TEST_F(ThumbnailGridTest, ReportsMissingAndDamagedFilesAndStillSettles)
{
    const QSignalSpy missing(&grid, &ThumbnailGrid::fileMissing), failed(&grid, &ThumbnailGrid::loadFailed);
    // The side file exists but its picture does not, and the picture must still be reported
    // missing.
    QFile::copy(writePlainPicture(folder + "b.jpg"), folder + "gone.TMB");
    replaceFile(folder + "bad.png", "not a picture");
    replaceFile(folder + "letter.xyz", "a document");
    const ThumbnailId gone = grid.add({.FileName = folder + "gone.jpg"});
    const ThumbnailId bad = grid.add({.FileName = folder + "bad.png"});
    add(ThumbnailKind::Video);
    // Waits until all four items are settled. Neither the video nor the file of unknown type may
    // raise a signal, so the counts stay at one each.
    middleOf(grid.add({.FileName = folder + "letter.xyz"}));
    ASSERT_EQ(missing.count(), 1);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(missing[0][0].value<ThumbnailId>(), gone);
    EXPECT_EQ(failed[0][0].value<ThumbnailId>(), bad);
}

TEST_F(ThumbnailGridTest, AChangeWhileDecodingShowsTheNewPicture)
{
    const ThumbnailId id = add();
    // repaint() paints at once, which starts the decoding of the blue file before the item is
    // changed. The late blue result must not replace the green picture.
    grid.viewport()->repaint();
    grid.change(id, [&](Thumbnail& item) { item.FileName = writePlainPicture(folder + "b.png", Qt::green); });
    EXPECT_EQ(middleOf(id), QColor(Qt::green));
}

TEST_F(ThumbnailGridTest, DecodesOnlyWhatComesIntoViewAndForgetsWhatIsLongPast)
{
    grid.resize(1300, 1300);
    // With cells 127 by 135 apart, about ten by ten fit in view, so 800 items fill some eight
    // screens.
    grid.add(std::vector<Thumbnail>(800, {.FileName = file}));
    const ThumbnailId first = grid.items().front().id, last = grid.items().back().id;
    EXPECT_EQ(middleOf(first), QColor(Qt::blue));
    EXPECT_TRUE(grid.pictureOf(last).isNull());

    QScrollBar& bar = *grid.verticalScrollBar();
    // Goes page by page and waits at each, so that every screenful is really decoded. A jump to
    // the end would leave too few pictures to push the first one out.
    while (bar.value() < bar.maximum()) {
        bar.triggerAction(QScrollBar::SliderPageStepAdd);
        ASSERT_TRUE(eventually([&] { return grid.isSettled(); }));
    }
    EXPECT_EQ(middleOf(last), QColor(Qt::blue));
    EXPECT_TRUE(grid.pictureOf(first).isNull());
}

TEST(OpenDocument, AFileThatIsNoPlainDocumentIsRefusedWithAMessage)
{
    const ScriptedPrompts prompts;
    const FolderOpener desktop;
    const QString folder = scratchFolder() + '/';
    replaceFile(folder + "remiss.pdf", "%PDF-1.4\n");
    // An office document that brings its own macros is not a document to hand on.
    replaceFile(folder + "kalkyl.xlsm", "PK\x03\x04" + QByteArray(26, '\0') + "[Content_Types].xml");
    // The refused file comes first, so the single entry in desktop.folders below shows that it was
    // not handed over.
    openDocument(folder + "kalkyl.xlsm");
    EXPECT_TRUE(prompts.shown("öppnas inte: " + folder + "kalkyl.xlsm"));
    openDocument(folder + "remiss.pdf");
    ASSERT_EQ(desktop.folders.size(), 1);
    // Compares the name and the contents, and leaves open which folder the file is opened from.
    EXPECT_EQ(QFileInfo(desktop.folders.front()).fileName(), "remiss.pdf");
    EXPECT_EQ(readFile(desktop.folders.front()), "%PDF-1.4\n");
    // The one message is the refusal; opening the plain document adds none.
    EXPECT_EQ(prompts.texts().size(), 1);
}

} // namespace
} // namespace orvand
