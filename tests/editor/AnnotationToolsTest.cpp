/*
 * Sends mouse and key events to a shown view and checks which annotations end up in the layer. The
 * fixture joins one view, one layer and one set of tools; points of the image are turned into
 * clicks through the view's current transform, and the newest object is read back as the kind a
 * test expects. Signals from the layer and the tools record changes and recalibrations, so that a
 * click without effect can be told from an edit. Answers to questions and text prompts are
 * scripted before the click that raises them.
 */
#include "editor/tools/AnnotationTools.h"
#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMemoObjOnImg.h"
#include "editor/tools/PanTool.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/TMagnifierImage.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/editor/Mouse.h"
#include "support/platform/Testing.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace orvand {
namespace {

using Measurement = TKCMeasureMouseSampleObjOnImg;

struct Annotating : testing::Test {
    Annotating()
    {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // The view is as large as the picture, so fitting gives factor 1 without margins. Until a
        // test zooms, a point has the same numbers in the view and in the image, and tests click
        // with image points directly.
        view.resize(picture.size());
        view.SetSourceBitmap(picture);
        view.fit();
        // The order counts: the pan tool gets the mouse only when the annotation tools leave it
        // alone.
        view.setTools({&tools, &pan});
        view.show();
        // A spacing of 0.1 mm makes 100 pixels 10 mm.
        layer.reset({}, Calibration::fromDicom("0.1\\0.1", ""));
        QObject::connect(&layer, &AnnotationLayer::changed, [this] { ++changes; });
        QObject::connect(&tools, &AnnotationTools::recalibrated, [this](Calibration to) { reported = to; });
    }

    /// Clicks points of the image, and ends with a right click where the tool needs one.
    void draw(DrawingTool tool, const QPolygon& points)
    {
        tools.useTool(tool);
        for (const QPoint point : points)
            mouse.click(view.transform().viewPixel(point));
        // A tool that has all its points goes back to Pointer by itself. A right click would then
        // no longer end the drawing but could open the menu of a measurement.
        if (tools.tool() != DrawingTool::Pointer)
            mouse.click({5, 5}, Qt::RightButton);
    }

    template <class Kind>
    const Kind& last() const
    {
        // The cast is to a reference, so a newest object of another kind throws and fails the
        // test. The layer must hold at least one object.
        return dynamic_cast<const Kind&>(layer.objects().at(layer.objects().size() - 1));
    }

    QPlainTextEdit& editor() { return child<QPlainTextEdit>(view, "annotationText"); }

    ScriptedPrompts prompts;
    TMagnifierImage view;
    AnnotationLayer layer;
    // The tools refer to the view and the layer, which therefore have to be declared above them.
    AnnotationTools tools{view, layer};
    PanTool pan{view, PanTool::Active::Always};
    Mouse mouse{view};
    int changes = 0;
    // Stays empty until the tools report a recalibration, so a test can also check that none took
    // place.
    std::optional<Calibration> reported;
};

TEST_F(Annotating, AHundredPixelsAreTenMillimetresAtEveryZoom)
{
    // Factors that are not whole numbers bring out rounding between view and image: the points
    // must come back exactly, not one pixel off.
    for (const double factor : {1.0, 1.337, 2.5937, 7.004}) {
        view.SetFactor(factor);
        draw(DrawingTool::Measurement, {{350, 290}, {450, 290}});
        EXPECT_EQ(last<Measurement>().points, (QPolygon{{350, 290}, {450, 290}})) << factor;
        EXPECT_EQ(last<Measurement>().segmentLabel(0), "10,00 mm");
        EXPECT_EQ(view.grab().toImage().pixel(view.transform().viewPixel({365, 290})), qRgb(0, 255, 0));
    }
    // The right click that ended each measurement must not open the menu too, and a picture with a
    // known scale is not recalibrated.
    EXPECT_FALSE(child<QMenu>(view, "measurementMenu").isVisible());
    EXPECT_FALSE(reported);
}

TEST_F(Annotating, TheNumberOfPointsDecidesWhatIsMeasured)
{
    draw(DrawingTool::Measurement, {{100, 100}});
    ASSERT_EQ(tools.tool(), DrawingTool::Measurement) << "one point is not enough";
    // A double click may add only one point. Were both presses counted, there would be three
    // points and an angle instead of a length.
    mouse.doubleClick({200, 100});
    mouse.click({}, Qt::RightButton);
    EXPECT_EQ(last<Measurement>().KCShowMeasurements, TKCShowMeasurements::smLength);
    // Two points give a length, three an angle and four an area.
    draw(DrawingTool::Measurement, {{100, 100}, {200, 100}, {200, 200}});
    EXPECT_EQ(last<Measurement>().KCShowMeasurements, TKCShowMeasurements::smAngle);
    draw(DrawingTool::Measurement, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    EXPECT_EQ(last<Measurement>().KCShowMeasurements, TKCShowMeasurements::smArea);
}

TEST_F(Annotating, AnotherPictureInheritsNeitherCalibrationNorUnfinishedWork)
{
    tools.useTool(DrawingTool::Measurement);
    mouse.click({100, 100});
    mouse.click({200, 100});
    // The measurement has two points but was never ended, so dropping it counts as no change to
    // the layer.
    layer.reset({}, std::nullopt);
    EXPECT_EQ(tools.tool(), DrawingTool::Pointer);
    EXPECT_EQ(changes, 0);

    draw(DrawingTool::Measurement, {{100, 100}, {250, 100}});
    // Without a scale the tool assumes 150 dPI and says so. The line of 150 pixels is then one
    // inch, 25,40 mm.
    EXPECT_TRUE(prompts.shown("150dPI"));
    EXPECT_EQ(reported, (Calibration{150, 1}));
    EXPECT_EQ(layer.objects().size(), 1);
    EXPECT_EQ(last<Measurement>().segmentLabel(0), "25,40 mm");
}

TEST_F(Annotating, TheMenuRecalibratesEveryMeasurement)
{
    draw(DrawingTool::Measurement, {{100, 100}, {400, 100}});
    draw(DrawingTool::Measurement, {{100, 300}, {250, 300}});
    // Hits the first line, 300 pixels long, though the second was drawn last. The menu works on
    // the measurement under the mouse.
    mouse.click({150, 100}, Qt::RightButton);
    ASSERT_TRUE(child<QMenu>(view, "measurementMenu").isVisible());

    // A negative length is refused, and the calibration is left as it was.
    prompts.type("-3");
    click(view, "recalibrate");
    EXPECT_TRUE(prompts.shown("Det gick inte att rekalibrera bilden!"));
    EXPECT_FALSE(reported);

    // The 300 pixels of the first line are declared to be 25,4 mm, which makes 300 pixels an inch.
    // The second line has 150 pixels and so reads 12,70 mm without being touched itself.
    prompts.type("25,4");
    click(view, "recalibrate");
    EXPECT_EQ(reported, (Calibration{300, 1}));
    EXPECT_EQ(last<Measurement>().segmentLabel(0), "12,70 mm");
}

TEST_F(Annotating, ASlowDragMovesAnObjectExactlyAndAClickChangesNothing)
{
    draw(DrawingTool::Arrow, {{380, 300}, {420, 300}});
    view.SetFactor(5);
    // Drawing the arrow counted as a change, so the count starts over before the click.
    changes = 0;
    mouse.click({400, 300});
    EXPECT_EQ(changes, 0);

    // At factor 5 around (400, 300) this drag is 10 image pixels right and 5 down, so the arrow
    // runs from (390, 305) to (430, 305). Its tip is then at view point (550, 325), where the next
    // drag takes hold of the tip alone and moves it 10 pixels down.
    mouse.drag({400, 300}, {450, 325});
    mouse.drag({550, 325}, {550, 375});
    EXPECT_EQ(last<PolylineAnnotation>().points, (QPolygon{{390, 305}, {430, 315}}));
    EXPECT_EQ(view.GetPortCenter(), QPointF(400, 300));

    layer.setVisible(false);
    // With the layer hidden the same kind of drag pans: 50 view pixels to the right move the
    // centre 10 image pixels to the left.
    mouse.drag({450, 325}, {500, 325});
    EXPECT_EQ(view.GetPortCenter(), QPointF(390, 300)) << "a hidden layer leaves the mouse to the next tool";
    EXPECT_EQ(layer.selected(), -1);
}

TEST_F(Annotating, TextIsTypedInPlaceAndTheBoxIsResizedByItsHandles)
{
    tools.useTool(DrawingTool::Text);
    mouse.click({300, 200});
    ASSERT_TRUE(tools.MemoHasFocus());
    const QRect empty = last<TKCMemoObjOnImg>().bounds({});
    QTest::keyClicks(&editor(), "Ett");
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "2");
    // While the text is being typed, the command to delete must not remove the object being
    // edited.
    tools.deleteSelected();
    // Line breaks are stored as a carriage return and a line feed, whatever the key press put into
    // the widget.
    EXPECT_EQ(last<TKCMemoObjOnImg>().text.Text, "Ett\r\n2");
    EXPECT_GT(editor().height(), empty.height());
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_FALSE(tools.MemoHasFocus());

    // The corner handle is taken one pixel inside the box. Pulling it 60 pixels out gives a width
    // of 160, so the box began at 100.
    const QPoint handle = last<TKCMemoObjOnImg>().bounds({}).bottomRight() - QPoint(1, 1);
    mouse.drag(handle, handle + QPoint(60, 0));
    EXPECT_EQ(last<TKCMemoObjOnImg>().bounds({}).width(), 160);

    changes = 0;
    // The click lands before the first letter, which is where the next character goes. Opening the
    // text is no change until something is typed.
    mouse.click(last<TKCMemoObjOnImg>().textArea({}).topLeft() + QPoint(1, 8));
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(&editor(), ">");
    EXPECT_EQ(last<TKCMemoObjOnImg>().text.Text, ">Ett\r\n2");
}

TEST_F(Annotating, AnArrowWithTextOpensItsEditorWhichClosesWithThePicture)
{
    draw(DrawingTool::ArrowText, {{100, 100}, {200, 200}});
    QTest::keyClicks(&editor(), "Karies");
    const auto& arrow = last<TKCArrowMemoMouseSampleObjOnImg>();
    EXPECT_EQ(arrow.text.Text, "Karies");
    // The editor opens 4 pixels right of and below the arrow's last point, without a further
    // click.
    EXPECT_EQ(editor().pos(), QPoint(204, 204));
    layer.reset({}, std::nullopt);
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(Annotating, FreeHandStrokesShareOneObjectAndAreDeletedOneByOne)
{
    tools.useTool(DrawingTool::FreeHand);
    // The left button draws in clLime and the right one in clGreen.
    mouse.drag({10, 10}, {60, 10});
    mouse.drag({10, 50}, {60, 50}, Qt::RightButton);
    tools.useTool(DrawingTool::Pointer);
    tools.useTool(DrawingTool::FreeHand);
    mouse.drag({10, 90}, {60, 90});
    mouse.drag({10, 130}, {60, 130});
    // With the tool still active Delete takes the latest stroke, the one at y = 130.
    QTest::keyClick(&view, Qt::Key_Delete);
    tools.useTool(DrawingTool::Pointer);
    // With the pointer Delete takes the stroke under the mouse, here the first one, which lies one
    // pixel away. Left are the strokes at y = 50 and y = 90, and they share one object although
    // the tool was changed between them.
    mouse.moveTo({30, 11});
    QTest::keyClick(&view, Qt::Key_Delete);

    ASSERT_EQ(layer.objects().size(), 1);
    const auto& strokes = last<TKCFreeMouseSampleObjOnImg>().strokes;
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].Color.text(), "clGreen");
    EXPECT_EQ(strokes[1].Color.text(), "clLime");
    EXPECT_EQ(strokes[1].points.last(), QPoint(60, 90));
}

TEST_F(Annotating, DeletingTakesAPointOfALineButTheWholeOfAnArrow)
{
    draw(DrawingTool::Line, {{100, 100}, {200, 100}, {300, 200}});
    // The first deletion takes the middle point. The second finds only two points left and changes
    // nothing, since a line needs both.
    for (const QPoint point : {QPoint(200, 100), QPoint(100, 100)}) {
        mouse.moveTo(point);
        tools.deleteSelected();
    }
    EXPECT_EQ(last<PolylineAnnotation>().points, (QPolygon{{100, 100}, {300, 200}}));

    draw(DrawingTool::Arrow, {{400, 100}, {500, 100}});
    tools.deleteSelected();
    EXPECT_EQ(layer.objects().size(), 1);
    // With the arrow gone the selection falls back on the line.
    EXPECT_EQ(layer.selected(), 0);

    prompts.answer(Answer::No);
    click(view, "deleteAllObjects");
    EXPECT_EQ(layer.objects().size(), 1);
    prompts.answer(Answer::Yes);
    click(view, "deleteAllObjects");
    EXPECT_TRUE(layer.objects().isEmpty());
}

TEST_F(Annotating, AStampAsksForItsTextWhenPlacedAndOnControlClick)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(0, 31, qRgb(0, 0, 0));
    QMenu menu;
    tools.fillStampMenu(menu, {{"Stift", "Material:", "Titan", true, picture}});
    menu.actions().at(0)->trigger();
    prompts.type("Guld");
    mouse.click({300, 200});
    // The stamp is centred on the click: 40 pixels wide, it reaches from 280 to 320.
    EXPECT_EQ(last<TKCImage32ObjOnImg>().bounds({}), QRect(280, 180, 40, 40));
    EXPECT_EQ(last<TKCImage32ObjOnImg>().hint(), "Material: Guld");

    mouse.modifiers = Qt::ControlModifier;
    // Cancelling the prompt keeps the earlier text. The count of inputs below shows that it was
    // asked for again.
    prompts.type(std::nullopt);
    mouse.click({300, 200});
    EXPECT_EQ(prompts.inputs.size(), 2);
    EXPECT_EQ(last<TKCImage32ObjOnImg>().UserText, "Guld");
}

TEST_F(Annotating, TheStyleGoesToTheSelectedObjectAndComesFromIt)
{
    draw(DrawingTool::Arrow, {{100, 100}, {200, 100}});
    tools.useTool(DrawingTool::Measurement);
    // The colours are set before the first click and the width after the last. The width reaches
    // the measurement because a finished object stays selected.
    tools.setColors(Qt::red, Qt::blue);
    mouse.click({100, 300});
    mouse.click({300, 300});
    mouse.click({}, Qt::RightButton);
    tools.setLineWidth(6);
    EXPECT_EQ(last<Measurement>().StartPointColor.text(), "clBlue");
    EXPECT_EQ(last<Measurement>().LineWidth(), 6);

    // Selecting the arrow brings back its own colour and width in place of the red and 6 set
    // since.
    mouse.click({150, 100});
    EXPECT_EQ(tools.style().foreground, QColor(Qt::green));
    EXPECT_EQ(tools.style().lineWidth, 3);
}

} // namespace
} // namespace orvand
