/*
 * Drives the slide show with key presses, clicks and its own timer, and reads the corner pixel of
 * the displayed picture to tell the red file from the blue one. The fixture stores a show time of
 * 3600 before the window is built, so a test that steps by key is not overtaken by the timer. A
 * test fills the show, waits in start() until a picture has arrived, and only then presses keys.
 */
#include "archive/slideshow/Tbildvisning.h"
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "records/images/PictureFileImageData.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"

namespace orvand {
namespace {

class SlideShow : public testing::Test {
protected:
    SlideShow() { WriteSetting("Bildvisning", "ShowTime", 3600); }

    static void start(Tbildvisning& show)
    {
        show.show();
        ASSERT_TRUE(eventually([&] { return !show.picture().isNull(); }));
    }

    static QColor after(Tbildvisning& show, Qt::Key key)
    {
        QTest::keyClick(&show, key);
        return show.picture().pixelColor(0, 0);
    }

    static QTimer& timerOf(Tbildvisning& show) { return child<QTimer>(show, "advanceTimer"); }

    ScriptedPrompts prompts;
    // Declared before the pictures, whose initialisers use it.
    const QString folder = scratchFolder() + '/';
    const QString red = writePlainPicture(folder + "red.png", Qt::red);
    const QString blue = writePlainPicture(folder + "blue.png", Qt::blue);
};

TEST_F(SlideShow, WrapsRoundAndSkipsGapsInBothDirections)
{
    Tbildvisning show;
    // Right from red skips the missing file to blue, and from blue skips the two empty names and
    // wraps to red. Left takes the same way back.
    show.setFiles({red, folder + "gone.png", blue, "", ""});
    start(show);
    EXPECT_EQ(show.windowTitle(), red + "   340 x 260");
    EXPECT_EQ(after(show, Qt::Key_Right), QColor(Qt::blue));
    EXPECT_EQ(after(show, Qt::Key_Right), QColor(Qt::red));
    EXPECT_EQ(after(show, Qt::Key_Left), QColor(Qt::blue));
    EXPECT_EQ(after(show, Qt::Key_Left), QColor(Qt::red));
    QTest::keyClick(&show, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible() || timerOf(show).isActive());
}

TEST_F(SlideShow, RecordsAdvanceByThemselvesAtNoLessThanOneSecond)
{
    std::vector<std::shared_ptr<UlvImageData>> records;
    for (const QString& path : {red, blue}) {
        auto record = std::make_shared<PictureFileImageData>();
        record->loadedfilename = path;
        records.push_back(record);
    }
    Tbildvisning show;
    // Starts at index 1, the last record, so red can appear only after the timer has advanced and
    // wrapped.
    show.setRecords(records, 1);
    start(show);
    prompts.type("0");
    click(show, "Visningstidperbild1");
    // The typed 0 is stored as it is, but the interval is held at 1000 ms, since a zero timer
    // would fire on each pass of the event loop.
    EXPECT_EQ(timerOf(show).interval(), 1000);
    EXPECT_EQ(ReadSetting("Bildvisning", "ShowTime"), "0");
    EXPECT_TRUE(eventually([&] { return show.picture().pixelColor(0, 0) == Qt::red; }));
}

TEST_F(SlideShow, ADamagedPictureStopsTheShow)
{
    replaceFile(folder + "bad.png", "not a picture");
    Tbildvisning show;
    show.setFiles({red, folder + "bad.png", blue});
    start(show);
    QTest::keyClick(&show, Qt::Key_Right);
    EXPECT_TRUE(prompts.shown("Det gick inte att ladda bilden " + folder + "bad.png!"));
    // Had the show gone on past the damaged file, this press would have reached blue.
    EXPECT_EQ(after(show, Qt::Key_Right), QColor(Qt::red));
}

TEST_F(SlideShow, ASinglePictureHasNoTimer)
{
    Tbildvisning show;
    show.setSinglePicture(blue);
    start(show);
    EXPECT_FALSE(timerOf(show).isActive());
}

} // namespace
} // namespace orvand
