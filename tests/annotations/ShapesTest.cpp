/*
 * Exercises annotation shapes without a window: what they measure, where they are hit, how a drag
 * changes them and which pixels they paint. Shapes are built in picture coordinates, and a
 * ViewTransform of scale and offset turns these into the view pixels that hitTest() and drag()
 * take. Painting goes through painted(), which puts one object in an AnnotationList and returns
 * the marked picture. Calibration is tested both alone and through the labels of a measurement, so
 * its numbers can be followed from pixels to text.
 */
#include "annotations/geometry/Geometry.h"
#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCArrowMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMemoObjOnImg.h"
#include "annotations/kinds/TKCTextObjOnImg.h"
#include "annotations/model/AnnotationList.h"
#include "platform/Error.h"
#include "support/platform/Testing.h"

#include <gtest/gtest.h>

namespace orvand {
namespace {

using enum TKCBorderPosition;
using Part = AnnotationHit::Part;

// The default of 254 pixels per inch at zoom 1 makes 10 pixels one millimetre, which keeps the
// expected labels easy to work out.
TKCMeasureMouseSampleObjOnImg measurement(const QPolygon& points, Calibration calibration = {254, 1})
{
    TKCMeasureMouseSampleObjOnImg object;
    object.points = points;
    object.calibration = calibration;
    return object;
}

QImage painted(const TKCBaseObjOnImg& object)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    AnnotationList list;
    list.add(object);
    return list.paintedOn(picture);
}

TEST(Measurement, LabelsLengthsAnglesAndAreas)
{
    // The segment is 5 pixels long, and 5 / 127 * 25.4 is 1 mm. In the next case the zoom of 2
    // halves 20 mm to 10 mm.
    EXPECT_EQ(measurement({{0, 0}, {3, 4}}, {127, 1}).segmentLabel(0), "1,00 mm");
    EXPECT_EQ(measurement({{0, 0}, {100, 0}}, {127, 2}).segmentLabel(0), "10,00 mm");
    EXPECT_EQ(measurement({{0, 0}, {100, 0}, {100, 147}}).totalLabel(), "=24,70 mm");
    EXPECT_EQ(measurement({{0, 0}, {10, 0}, {10, 10}}).angleLabel(1), "90°");
    EXPECT_EQ(measurement({{10, 0}, {0, 0}, {10, 10}}).angleLabel(1), "45°");
    EXPECT_EQ(measurement({{0, 0}, {10, 0}, {20, 0}}).angleLabel(1), "180°");
    // An angle needs a segment on both sides of its point, and point 2 is the last one.
    EXPECT_EQ(measurement({{0, 0}, {10, 0}, {20, 0}}).angleLabel(2), "No value");
    // The four points are not closed, yet the area counts as the full square: 10 by 10 pixels are
    // 1 by 1 mm.
    EXPECT_EQ(measurement({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).areaLabel(), "1 mm²");
    EXPECT_EQ(measurement({{0, 0}}).MeasurementValue(), -1);
}

TEST(Measurement, ShowsPixelsRatherThanDividingByZero)
{
    // A zero in either field, resolution here or zoom in the next case, switches the label to
    // pixels. The second shape is a triangle of 3 * 4 / 2 = 6 pixels.
    EXPECT_EQ(measurement({{0, 0}, {3, 4}}, {0, 1}).segmentLabel(0), "5,00 pixels");
    EXPECT_EQ(measurement({{0, 0}, {3, 0}, {3, 4}}, {150, 0}).areaLabel(), "6 pixels²");
}

TEST(Geometry, AreaCountsCoveredPixelsByTheEvenOddRule)
{
    EXPECT_EQ(PolygonArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 100);
    // An L shape: 20 by 10 plus 10 by 10 pixels.
    EXPECT_EQ(PolygonArea({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}), 300);
    // A bow tie, whose halves would cancel in a signed sum.
    EXPECT_NEAR(PolygonArea({{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}}), 5000, 100);
}

TEST(Geometry, ASegmentIsHitFromBothSidesAtEverySlope)
{
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const QLineF line = QLineF::fromPolar(200, degrees);
        // The line starts at the origin, so the end of its unit normal is itself a direction of
        // length one, to be scaled by the distance.
        const QPointF side = line.normalVector().unitVector().p2();
        // The distances keep well clear of the limit of 5, so rounding the points to whole pixels
        // cannot change the outcome.
        for (const double distance : {-12, -2, 0, 2, 12})
            EXPECT_EQ(
                PointNearSegment({}, line.p2().toPoint(), (line.center() + side * distance).toPoint(), 5),
                std::abs(distance) < 5)
                << degrees << " degrees, " << distance << " pixels away";
    }
}

TEST(Calibration, ReadsPixelSpacingWithEitherSeparatorAndWithoutRounding)
{
    const auto hundredPixels = [](const char* spacing, const char* zoom) {
        return measurement({{0, 0}, {100, 0}}, Calibration::fromDicom(spacing, zoom).value()).segmentLabel(0);
    };
    // 100 pixels of 0.1 mm are 10 mm, and the empty zoom leaves that as it is. The zoom of 1,25 in
    // the next case divides it to 8 mm.
    EXPECT_EQ(hundredPixels("0.1\\0.1", ""), "10,00 mm");
    EXPECT_EQ(hundredPixels("0,1\\0,1", "1,25"), "8,00 mm");
    EXPECT_EQ(hundredPixels(" 3e-1\\0.3 ", "0.5"), "30,00 mm");
    for (const char* spacing : {"", "0\\0", "-1\\1", "x\\1"})
        EXPECT_FALSE(Calibration::fromDicom(spacing, "1")) << spacing;
    // A zoom of 0 is taken as 1, while a resolution of 0 gives no calibration at all.
    EXPECT_EQ(Calibration::fromFields("300", "0"), (Calibration{300, 1}));
    EXPECT_FALSE(Calibration::fromFields("0", "1"));
}

TEST(Calibration, AKnownLengthGivesStepsOfFiftyAndAZoom)
{
    const double tenMillimetresAt150 = 10 * 150 / 25.4;
    // The length is about 59.06 pixels. Spread over 5 mm that is 300 pixels per inch, already a
    // multiple of fifty, so the zoom stays 1.
    EXPECT_EQ(Calibration::fromKnownLength(tenMillimetresAt150, 5), (Calibration{300, 1}));
    EXPECT_EQ(Calibration::fromKnownLength(tenMillimetresAt150, 7.5), (Calibration{200, 1}));
    // Below fifty the resolution is cut to a whole number instead: 49.6 becomes 49, and 49.6 / 49
    // rounds to 1.01.
    EXPECT_EQ(Calibration::fromKnownLength(49.6, 25.4), (Calibration{49, 1.01}));
    // 1500 / 8.7 is about 172.4 pixels per inch. The step below is 150, and 172.4 / 150 gives the
    // zoom 1.15; the pixel spacing is 25.4 / 150 and leaves the zoom out.
    const Calibration incisor = Calibration::fromKnownLength(tenMillimetresAt150, 8.7);
    EXPECT_EQ(incisor.pixelSpacing(), "0.169333333333\\0.169333333333");
    EXPECT_EQ(incisor.zoomFactor(), "1.15");
    EXPECT_EQ(incisor.zoomText(), "1,15");
    EXPECT_THROW(Calibration::fromKnownLength(0, 5), Error);
    EXPECT_THROW(Calibration::fromKnownLength(100, -5), Error);
}

TEST(Line, AVertexWinsOverASegmentAndTolerancesAreViewPixels)
{
    TKCLineMouseSampleObjOnImg line;
    line.points = {{0, 10}, {50, 10}};
    line.setLineWidth(3);
    // In this view the line runs from (100, 100) to (300, 100), so the first click is 5 pixels
    // from the second point and also on the segment.
    const ViewTransform view{4, {100, 60}};
    EXPECT_EQ(line.hitTest({295, 100}, view), (AnnotationHit{Part::Vertex, 1}));
    // The reach is not symmetric: 7 pixels above the line still hits, but 8 above and 7 below
    // miss.
    EXPECT_EQ(line.hitTest({200, 93}, view), AnnotationHit{});
    EXPECT_FALSE(line.hitTest({200, 92}, view));
    EXPECT_FALSE(line.hitTest({200, 107}, view));
}

TEST(Box, AHandleDraggedAcrossTheOppositeEdgeMirrorsTheBox)
{
    TKCTextObjOnImg box;
    box.bounds100 = {10, 10, 100, 20};
    const AnnotationHit corner{Part::Handle, int(bpRightBottom)};
    const ViewTransform view{2};
    ASSERT_EQ(box.hitTest({217, 57}, view), corner);
    // Halved by the view scale, this moves the right edge from 110 to 10, onto the left one. The
    // whole drag is refused, its change in height included.
    box.drag(corner, {-200, 10}, view);
    EXPECT_EQ(box.bounds100, QRect(10, 10, 100, 20)) << "no width is left";
    // The corner goes from (110, 30) to (-20, 0), so the old left and top edges become the right
    // and bottom ones.
    box.drag(corner, {-260, -60}, view);
    EXPECT_EQ(box.bounds100, QRect(-20, 0, 30, 10));
}

TEST(Memo, KeepsItsWidthOnScreenAndGrowsWithItsLines)
{
    TKCMemoObjOnImg memo;
    memo.bounds100 = {10, 20, 100, 0};
    const int empty = memo.bounds({}).height();
    memo.text.Text = "a";
    // The position is scaled by 3 but the width stays 100, and one line of text is as high as
    // none.
    EXPECT_EQ(memo.bounds({3}), QRect(30, 60, 100, empty));
    memo.text.Text = "a\r\n";
    // The height is the lines plus a fixed 15, so doubling the one-line height counts that margin
    // once too often.
    EXPECT_NEAR(memo.bounds({}).height(), 2 * empty - 15, 1);
    // One long word without spaces, which has to be broken inside the box.
    memo.text.Text = QString(60, 'W');
    EXPECT_GT(memo.bounds({}).height(), 3 * empty);
}

TEST(ArrowMemo, TheBoxHangsOnTheSideAwayFromTheTip)
{
    const std::pair<QPoint, TKCBorderPosition> cases[] = {
        {{0, 0}, bpLeftTop},     {{100, 100}, bpBottomMiddle}, {{100, 0}, bpTopMiddle},
        {{300, 50}, bpRightTop}, {{0, 55}, bpLeftMiddle},      {{300, 300}, bpRightBottom}};
    for (const auto& [tip, corner] : cases) {
        TKCArrowMemoMouseSampleObjOnImg arrow;
        arrow.points = {tip, {50, 50}};
        arrow.finishAdding({});
        EXPECT_EQ(arrow.connectCorner(), corner);
        // The named corner of the box must sit on the arrow's second point, (50, 50), which is
        // (100, 100) at scale 2.
        EXPECT_EQ(GrabHandlePoint(arrow.textRect({2}), corner), QPoint(100, 100));
    }
}

TEST(ArrowMemo, ResizingTakesTheArrowAlongAndStopsAtOneCharacter)
{
    TKCArrowMemoMouseSampleObjOnImg arrow;
    arrow.points = {{0, 0}, {50, 50}};
    arrow.finishAdding({});
    // A side handle ignores the vertical 5. The arrow's end follows the left edge by 20, and the
    // width drops from 100 to 80.
    arrow.drag({Part::Handle, int(bpLeftMiddle)}, {20, 5}, {});
    EXPECT_EQ(arrow.points[1], QPoint(70, 50));
    EXPECT_EQ(arrow.textRect({}).width(), 80);
    arrow.drag({Part::Handle, int(bpRightMiddle)}, {-500, 0}, {});
    EXPECT_EQ(arrow.points[1], QPoint(70, 50));
    EXPECT_EQ(arrow.textRect({}).width(), QFontMetrics(arrow.text.font()).horizontalAdvance('X'));
}

TEST(Arrow, BothHeadsPointAtTheFirstPointByDefault)
{
    TKCArrowMouseSampleObjOnImg arrow;
    arrow.points = {{30, 50}, {130, 50}};
    arrow.ForegroundColor = Qt::red;
    // Row 48 lies just above the line, where a head is wide enough to reach. The arrow is painted
    // anew on each call, so later changes to it show.
    const auto isRed = [&](int x) { return painted(arrow).pixel(x, 48) == qRgb(255, 0, 0); };
    // Red to the right of both points and not to the left means that both heads point left,
    // towards the first point.
    EXPECT_TRUE(isRed(37) && isRed(137));
    EXPECT_FALSE(isRed(23) || isRed(123));

    arrow.setKCToTipStyle(TKCArrowTipStyle::atsNone);
    EXPECT_EQ(arrow.KCArrowDirection(), TKCArrowDirection::adTo);
    EXPECT_TRUE(isRed(37) && !isRed(137));
}

TEST(Stamp, ItsTransparentColourIsNeitherDrawnNorHit)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    // The temporary painter ends with this statement, so the image is free again before
    // setPicture() takes it.
    QPainter(&picture).fillRect(16, 0, 16, 32, Qt::blue);
    TKCImage32ObjOnImg stamp;
    stamp.setPicture(picture);
    stamp.bounds100.moveTo(50, 10);

    // The 32 pixel picture sits inside a stamp 40 wide, so it starts at 54 and its blue half at
    // 70. Pixel 69 is the last magenta one.
    EXPECT_EQ(painted(stamp).pixel(69, 30), qRgb(255, 255, 255));
    EXPECT_EQ(painted(stamp).pixel(70, 30), qRgb(0, 0, 255));
    EXPECT_FALSE(stamp.hitTest({69, 30}, {}));
    EXPECT_TRUE(stamp.hitTest({70, 30}, {}));
    EXPECT_TRUE(stamp.hitTest({51, 30}, {})) << "the border";

    // At slider 0 the width follows the view, 40 at scale 1 and 80 at scale 2, whereas at -300 it
    // is 12 at both scale 1 and scale 4.
    const std::tuple<double, int, int> widths[] = {{1, 0, 40},    {2, 0, 80},    {0.5, 300 / 6, 40},
                                                   {1, -300, 12}, {4, -300, 12}, {0.2, -300, 8}};
    for (const auto& [scale, slider, width] : widths) {
        stamp.SizeFactor = TKCImage32ObjOnImg::sizeFactorOfSlider(slider);
        EXPECT_EQ(stamp.bounds({scale}).width(), width) << scale << ", " << slider;
        EXPECT_EQ(TKCImage32ObjOnImg::sliderOfSizeFactor(stamp.SizeFactor), slider);
    }
}

TEST(AnnotationList, BurnsBoxesInAtTheirOwnPlaceAndOnlyIntoACopy)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TKCTextObjOnImg box;
    box.bounds100 = {60, 40, 100, 20};
    AnnotationList list;
    list.add(box);
    const AnnotationList copy = list;
    // Moves the box in the first list after copying; the copy has to keep its own object at (60,
    // 40).
    list.at(0).bounds100.moveTo(0, 0);

    const QImage burnt = copy.paintedOn(picture);
    EXPECT_EQ(burnt.pixel(60, 50), qRgb(0, 0, 0));
    // Columns 0 to 58 must be untouched, so nothing may be drawn at the place the other list's box
    // was moved to.
    EXPECT_EQ(burnt.copy(0, 0, 59, 100), picture.copy(0, 0, 59, 100));
    EXPECT_EQ(picture.pixel(60, 50), qRgb(255, 255, 255));
}

} // namespace
} // namespace orvand
