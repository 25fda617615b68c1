/*
 * Drives the picture editor with simulated mouse, wheel and key input, then checks pixels grabbed
 * from the view against the state of the document. A test opens a picture or DICOM object through
 * the fixture, acts through a Mouse bound to the view, and compares labels, frame and document.
 * Pointer positions are in view pixels but selections are in picture pixels, so the zoom in force
 * decides the expected numbers. Steps within a test build on one another and cannot be reordered
 * freely.
 */
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "core/settings/Settings.h"
#include "imaging/pixels/Geometry.h"
#include "platform/files/Files.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/Mouse.h"
#include "support/imaging/Pictures.h"

namespace orvand {
namespace {

class EditorMouse : public EditorFixture {
protected:
    // Renders the view anew at each call, so no paint event has to be awaited. The point indexes
    // the grabbed image directly, which matches view coordinates at a device pixel ratio of 1.
    QRgb shownAt(QPoint point) { return view().grab().toImage().pixel(point); }
    QPoint middle() { return view().rect().center(); }
    TSelectionBevel& frame() { return editor->views().SelectionFrame; }
    bool isDown(const QString& button) { return child<QAbstractButton>(*editor, button).isChecked(); }
    QString windowTexts()
    {
        return child<QLabel>(*editor, "windowCenter").text() + ' ' +
               child<QLabel>(*editor, "windowWidth").text();
    }
    /// The view then shows it at half size, from corner to corner.
    void openTwiceTheViewsSize()
    {
        // The view's size is read only once a first picture is open, so the second is exactly
        // twice the view as it then stands. View point (20, 10) then lies over picture point (40,
        // 20).
        openPicture(plainPicture(Qt::gray));
        openPicture(plainPicture(Qt::gray, view().size() * 2));
    }
};

TEST_F(EditorMouse, ModifierKeysCallUpEachLensUntilAKeyIsReleased)
{
    QImage halves = plainPicture(QColor(100, 100, 100), {400, 400});
    QPainter(&halves).fillRect(200, 0, 200, 400, QColor(120, 120, 120));
    openPicture(halves);
    const QPoint left = middle() - QPoint(20, 0);

    // The pixel read lies 20 left of the pointer, in the half of level 100. Inverting gives 255 -
    // 100 = 155; magnifying leaves 100, because that half stays left of the edge.
    const std::tuple<Qt::KeyboardModifiers, const char*, int> lenses[] = {
        {Qt::AltModifier, "effectLightness", 110},
        {Qt::ShiftModifier | Qt::ControlModifier, "effectInvert", 155},
        {Qt::ControlModifier, "effectMaxContrast", 0},
        {Qt::ShiftModifier, "effectGamma", 132},
        {Qt::AltModifier | Qt::ControlModifier, "effectZoom", 100}};
    Mouse mouse(view());
    for (const auto& [keys, button, level] : lenses) {
        mouse.modifiers = keys;
        mouse.moveTo(middle());
        EXPECT_TRUE(isDown(button)) << button;
        EXPECT_EQ(qRed(shownAt(left)), level) << button;
        // Control is released even for rows called up with Alt or Shift alone, so the lens must go
        // whichever key comes up.
        QTest::keyRelease(&view(), Qt::Key_Control);
        EXPECT_EQ(qRed(shownAt(left)), 100);
        EXPECT_TRUE(isDown("effectNone"));
    }
    EXPECT_FALSE(document().isModified());
}

TEST_F(EditorMouse, TheWheelTunesTheLensInPlaceOfTheZoom)
{
    QImage marked = plainPicture(Qt::black, {400, 400});
    QPainter(&marked).fillRect(190, 0, 20, 400, Qt::white);
    openPicture(marked);
    click(*editor, "actualSize");
    const auto stripeWidth = [&] {
        const QImage shown = view().grab().toImage();
        int width = 0;
        // Counts pure white pixels along the middle row. Blended pixels at the stripe's edges do
        // not count, hence the tolerance of 1 below.
        for (int x = -90; x < 90; ++x)
            width += shown.pixelColor(middle() + QPoint(x, 0)) == Qt::white;
        return width;
    };

    Mouse mouse(view());
    click(*editor, "effectZoom");
    mouse.moveTo(middle());
    // The stripe is 20 pixels wide at actual size, so 40 means a magnification of 2. Five wheel
    // steps bring it to about 51 / 20 = 2.55.
    EXPECT_NEAR(stripeWidth(), 40, 1);
    mouse.wheel(middle(), 5);
    EXPECT_NEAR(stripeWidth(), 51, 1);
    EXPECT_EQ(editor->GetFactor(), 1);

    click(*editor, "effectNone");
    mouse.wheel(middle(), 1);
    EXPECT_DOUBLE_EQ(editor->GetFactor(), 1.1);
}

TEST_F(EditorMouse, DraggingSetsTheWindowWithoutTouchingRecordZoomOrSettings)
{
    const auto object = TestObject{.bits = 12}.make();
    // Both elements hold two values parted by a backslash. The first of each counts, and 2000.4 is
    // shown as 2000.
    object->SetText(tags::WindowCenter, "2000.4\\40");
    object->SetText(tags::WindowWidth, "1000\\400");
    const DicomRecord record = storedDicom(*object);
    open(record);
    EXPECT_EQ(windowTexts(), "Mitt: 2000/4096 Bredd: 1000/4096");
    click(*editor, "effectWindowing");
    view().showCentred(20);
    // Read after the effect and zoom are set, so that anything those steps store is not blamed on
    // the drag.
    const QByteArray settings = readFile(registryFile(RegistryRoot::CurrentUser));
    const QRgb before = shownAt(middle());

    Mouse mouse(view());
    mouse.click(middle());
    EXPECT_FALSE(document().attributeEdits().contains(tags::WindowCenter));
    // One grey level per view pixel, even at zoom 20: 300 down raises the centre from 2000 to
    // 2300, 50 right widens 1000 to 1050. A higher centre darkens the picture.
    mouse.drag({100, 100}, {150, 400});
    EXPECT_EQ(windowTexts(), "Mitt: 2300/4096 Bredd: 1050/4096");
    EXPECT_LT(qRed(shownAt(middle())), qRed(before));
    // Unlimited, this would give a centre of 2300 - 9100 = -6800 and a width of 1050 + 8900 =
    // 9950. They stop at 1 and 4096.
    mouse.press({100, 100});
    mouse.moveTo({9000, -9000});
    mouse.release();
    EXPECT_EQ(windowTexts(), "Mitt: 1/4096 Bredd: 4096/4096");

    EXPECT_EQ(document().attribute(tags::WindowWidth), "4096");
    EXPECT_EQ(record->text(tags::WindowWidth), "1000\\400");
    EXPECT_EQ(editor->GetFactor(), 20);
    EXPECT_EQ(readFile(registryFile(RegistryRoot::CurrentUser)), settings);

    click(*editor, "voiMode2");
    EXPECT_EQ(windowTexts(), "Mitt: 1537/4096 Bredd: 3072/4096");
    EXPECT_EQ(currentVoiMode(), VoiMode::Automatic);
}

TEST_F(EditorMouse, ThirtyTwoBitSamplesAreWindowedOverTheirWholeRange)
{
    const auto object = TestObject{.bits = 12}.make();
    // The samples run from 3000000000 to 3000003071, above the largest signed 32-bit value,
    // 2147483647.
    std::vector<quint32> samples(64 * 48);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 3'000'000'000u + quint32(i);
    const std::pair<DicomTag, QString> deep[] = {{tags::BitsAllocated, "32"},
                                                 {tags::BitsStored, "32"},
                                                 {tags::HighBit, "31"},
                                                 {tags::WindowCenter, "3000001536"},
                                                 {tags::WindowWidth, "2000"}};
    for (const auto& [tag, value] : deep)
        object->SetText(tag, value);
    object->SetBytes(tags::PixelData,
                     {reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 4)});
    open(storedDicom(*object));
    EXPECT_EQ(windowTexts(), "Mitt: 3000001536/4294967296 Bredd: 2000/4294967296");
    for (const char* name : {"windowCenter", "windowWidth"}) {
        const auto& label = child<QLabel>(*editor, name);
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width()) << name;
    }

    click(*editor, "effectWindowing");
    view().showCentred(20);
    const QRgb before = shownAt(middle());
    // The steps are as fine as with 12 bits. At this height a 32-bit float moves in steps of 256,
    // so it could not hold 3000001836.
    Mouse(view()).drag({100, 100}, {150, 400});
    EXPECT_EQ(windowTexts(), "Mitt: 3000001836/4294967296 Bredd: 2050/4294967296");
    EXPECT_LT(qRed(shownAt(middle())), qRed(before));
}

TEST_F(EditorMouse, AFrameOfAWindowDragLooksLikeAnyOther)
{
    open(storedDicom(*TestObject{.bits = 12}.make()));
    TKCLineMouseSampleObjOnImg line;
    line.points = QList<QPoint>{{10, 30}, {50, 30}};
    line.setLineWidth(6);
    document().layer().add(line);
    click(*editor, "effectWindowing");

    for (const bool smooth : {false, true}) {
        editor->SetSmooth(smooth);
        Mouse mouse(view());
        mouse.press({5, 5});
        mouse.moveTo({5, 200});
        // Grabbed with the button still down, to compare the drawing during a drag, annotation
        // included, with the settled one.
        const QImage during = editor->grab().toImage();
        mouse.release();
        EXPECT_LE(largestDifference(during, editor->grab().toImage()), 2) << smooth;
    }
}

TEST_F(EditorMouse, BothButtonsTurnThePictureUnlessItIsLocked)
{
    const auto turn = [&] {
        Mouse mouse(view());
        // The left button goes down first, as for a selection, yet no selection may remain once
        // the right one joins it. The preview is grabbed before either button is released.
        mouse.press(middle());
        mouse.press(middle(), Qt::RightButton);
        mouse.moveTo(middle() - QPoint(90, 0));
        const QImage preview = view().grab().toImage();
        mouse.release(Qt::RightButton);
        mouse.release();
        return preview;
    };
    QImage picture = plainPicture(Qt::white, {200, 200});
    QPainter(&picture).fillRect(100, 0, 100, 100, Qt::red);
    openPicture(picture);
    const QPoint centre = view().GetBitmapPoint(middle());
    const QImage preview = turn();
    // Moving 90 pixels left turns the picture by 45 degrees, half a degree per pixel.
    EXPECT_EQ(document().picture(), RotateBitmap(picture, 45, centre, false, qRgb(0, 0, 0)));
    // This point lies below the middle, in white until a clockwise turn brings the red upper right
    // quarter over it. A turn the other way would leave it white.
    EXPECT_EQ(preview.pixelColor(middle() + QPoint(100, 30)), Qt::red);
    EXPECT_EQ(QColor(shownAt(middle() + QPoint(100, 30))), Qt::red);
    EXPECT_TRUE(document().pictureModified() && isDown("effectRotate"));
    EXPECT_FALSE(document().selection());

    open(storedDicom(*TestObject{.bits = 12}.make()));
    turn();
    EXPECT_FALSE(document().pictureModified());
    EXPECT_FALSE(child<QWidget>(*editor, "effectRotate").isEnabled());
}

TEST_F(EditorMouse, TheSelectionFrameMovesAndResizesWithinItsLimits)
{
    openTwiceTheViewsSize();
    Mouse mouse(view());
    mouse.drag({20, 10}, {220, 60});
    // The caption gives the frame's size on the view, 300 by 150. At half size that covers 600 by
    // 300 picture pixels.
    EXPECT_EQ(frame().Caption(), "Bredd: 300\rHöjd: 150\r\rBredd/Höjd: 2,00");
    EXPECT_EQ(document().selection(), QRect(40, 20, 600, 300));
    EXPECT_TRUE(document().needsSave());

    // Gripped near its lower right corner, the frame is resized and stops at 40 by 40. Gripped
    // near the upper left, as in the next drags, it moves and stops at the view's edges.
    mouse.drag({310, 150}, {5, 5});
    EXPECT_EQ(frame().bounds(), QRect(20, 10, 40, 40));
    mouse.drag({25, 15}, {-50, -50});
    EXPECT_EQ(frame().bounds(), QRect(1, 1, 40, 40));
    mouse.drag({5, 5}, {2000, 2000});
    EXPECT_EQ(frame().bounds().bottomRight(), view().rect().bottomRight());

    const QPoint inside = frame().bounds().topLeft();
    // With both buttons down the frame can shrink to 20 by 20, below the limit for one button.
    mouse.press(inside);
    mouse.press(inside, Qt::RightButton);
    mouse.moveTo(inside - QPoint(100, 100));
    mouse.release(Qt::RightButton);
    mouse.release();
    EXPECT_EQ(frame().bounds().size(), QSize(20, 20));

    const auto selected = document().selection();
    mouse.wheel(middle(), 3);
    EXPECT_EQ(document().selection(), selected);
}

TEST_F(EditorMouse, ClicksSelectOnlyWhereTheSiteAllowsItAndAZoomedViewPans)
{
    openTwiceTheViewsSize();
    Mouse mouse(view());
    mouse.doubleClick({50, 60});
    EXPECT_EQ(frame().bounds(), QRect(50, 60, 150, 150));

    context.startup.acceptSingleClickSelection = context.startup.acceptDoubleClickSelection = 0;
    // The whole picture just fills the view here, so a drag has nowhere to pan.
    const QPoint centre = editor->GetPortCenter();
    mouse.drag({300, 300}, {320, 300});
    EXPECT_FALSE(document().selection());
    mouse.doubleClick({300, 300});
    EXPECT_FALSE(document().selection());
    EXPECT_EQ(editor->GetPortCenter(), centre);

    // At actual size the picture is twice the view. The button still makes a frame with both click
    // settings off, and a drag outside it drops the frame and pans: 20 right moves the centre 20
    // left.
    click(*editor, "actualSize");
    click(*editor, "selection");
    EXPECT_EQ(frame().bounds(), QRect(10, 10, 150, 150));
    mouse.drag({300, 300}, {320, 300});
    EXPECT_FALSE(document().selection());
    EXPECT_EQ(editor->GetPortCenter(), centre - QPoint(20, 0));
}

} // namespace
} // namespace orvand
