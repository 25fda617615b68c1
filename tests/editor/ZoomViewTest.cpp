/*
 * Checks the zoomable view in a window of 800 by 600 without an editor around it: where pixels
 * land, what it asks of its picture source, and how wheel, drag and lens act on it. The fixture's
 * source is 2000 by 1000, so the fitted factor is 0.4, and the expected numbers in many tests
 * follow from that. The tools get the mouse events from the view, and the linked views pass its
 * position on to a magnifier and an overview.
 */
#include "editor/tools/LinkedViews.h"
#include "editor/tools/PanTool.h"
#include "editor/view/TMagnifierImage.h"
#include "support/editor/Mouse.h"
#include "support/platform/Testing.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

/// Every pixel's colour tells where it is.
QImage coordinatePicture(QSize size)
{
    // Red holds x and green holds y, one byte each, so a picture must not be more than 256 pixels
    // wide or high to be unambiguous.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 77));
    return picture;
}

// Paints black and notes each request, so a test can tell both what the view asked for and that a
// pixel came from the picture.
struct RecordingSource : PictureSource {
    QSize size() const override { return {2000, 1000}; }
    QImage render(const QRectF& region, QSize target, bool) const override
    {
        requests.append({region, target});
        QImage black(target, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }

    // Mutable because render is const.
    mutable QList<std::pair<QRectF, QSize>> requests;
};

struct ZoomView : testing::Test {
    ZoomView()
    {
        view.resize(800, 600);
        view.show();
        // The picture comes through the linked views, not directly to the view.
        linked.setSource(source);
        linked.UpdateBitmapUsers();
        view.setTools({&pan, &linked});
    }

    std::shared_ptr<RecordingSource> source = std::make_shared<RecordingSource>();
    // Declared before the linked views, the pan tool and the mouse, which all take a reference to
    // it.
    TMagnifierImage view;
    LinkedViews linked{view};
    PanTool pan{view, PanTool::Active::WhenZoomed};
    Mouse mouse{view};
};

TEST_F(ZoomView, ShowsEachPixelWhereTheTransformPutsIt)
{
    view.SetSourceBitmap(coordinatePicture({250, 200}));
    for (const double factor : {0.73, 1.0, 3.137, 9.9}) {
        view.SetFactor(factor);
        view.SetPortCenter({140.3, 90.6});
        const QImage shown = view.grab().toImage();
        // One pixel is left off each side, where the edge may be only partly covered.
        const QRect picture = view.transform().toView(view.GetBitmapPort()).toRect().adjusted(1, 1, -1, -1);
        for (int x = picture.left(); x <= picture.right(); x += 7) {
            const int y = picture.top() + x % picture.height();
            const QPointF expected = view.transform().toImage(QPointF(x + 0.5, y + 0.5));
            // A colour gives the whole pixel k, whose centre is k + 0.5. The true place is at most
            // 0.5 from that, and 0.02 is left for rounding.
            ASSERT_NEAR(qRed(shown.pixel(x, y)) + 0.5, expected.x(), 0.52) << factor;
            ASSERT_NEAR(qGreen(shown.pixel(x, y)) + 0.5, expected.y(), 0.52) << factor;
        }
    }
}

TEST_F(ZoomView, AsksOnlyForWhatIsInViewAndOnlyOnce)
{
    view.showCentred(4);
    // Forgets what was asked for while the window was set up.
    source->requests.clear();
    view.grab();
    view.SetExtraBitmap(coordinatePicture({200, 200}), {400, 300});
    view.grab();
    // At factor 4 the view covers 800 / 4 by 600 / 4, or 200 by 150, around (1000, 500), hence 900
    // and 425. Adding the lens repaints the view without a second request; refreshing makes one.
    EXPECT_THAT(source->requests,
                testing::ElementsAre(std::pair(QRectF(900, 425, 200, 150), QSize(800, 600))));
    view.refreshPicture();
    view.grab();
    EXPECT_EQ(source->requests.size(), 2);
}

TEST_F(ZoomView, FitsTheWholePictureAtEverySize)
{
    for (const QSize size : {QSize(800, 600), QSize(801, 333), QSize(1203, 1001)}) {
        view.resize(size);
        EXPECT_TRUE(view.isFitted());
        const QRectF picture = view.transform().toView(QRectF(0, 0, 2000, 1000));
        // The small allowance at right and bottom is for rounding in the factor.
        EXPECT_TRUE(QRectF(view.rect()).adjusted(0, 0, 1e-6, 1e-6).contains(picture)) << size.width();
    }
}

TEST_F(ZoomView, TheWheelZoomsAroundTheMouseBetweenTheFitAndTen)
{
    const QPoint at(700, 200);
    const QPointF under = view.transform().toImage(QPointF(at));
    mouse.wheel(at, 5);
    // Each step multiplies by 1.1, so five give 0.4 * 1.1^5 = 0.644.
    EXPECT_NEAR(view.GetFactor(), 0.644, 0.001);
    mouse.wheel(at, 100);
    // A step that would pass 10 is not taken: the factor stops at about 9.29, as the next would be
    // 10.22.
    EXPECT_THAT(view.GetFactor(), testing::AllOf(testing::Gt(10 / 1.1), testing::Lt(10)));
    EXPECT_LE((view.transform().viewPixel(under) - at).manhattanLength(), 1);
    mouse.wheel(at, -100);
    // Back at the fit the values are exact, and the centre is the picture's own rather than what
    // the mouse's place would give.
    EXPECT_EQ(view.GetFactor(), 0.4);
    EXPECT_EQ(view.GetPortCenter(), QPointF(1000, 500));

    WheelZoomTool free(view, WheelZoomTool::Smallest::Tenth);
    view.setTools({&free});
    mouse.wheel(at, -100);
    // With a tenth as the limit the steps go on below the fit and stop near 0.105, since the next
    // would be 0.096.
    EXPECT_THAT(view.GetFactor(), testing::AllOf(testing::Gt(0.1), testing::Le(0.11)));
}

TEST_F(ZoomView, ThePictureFollowsASlowDragOnlyWhenZoomed)
{
    mouse.drag({100, 200}, {180, 240});
    EXPECT_EQ(view.GetPortCenter(), QPointF(1000, 500));
    view.SetFactor(8);
    mouse.drag({100, 200}, {180, 240});
    mouse.moveTo({300, 300});
    // At factor 8 a drag of (80, 40) is (10, 5) in the picture, and the centre moves against the
    // mouse. The move after the release adds nothing.
    EXPECT_EQ(view.GetPortCenter(), QPointF(990, 495));
}

TEST_F(ZoomView, TheLensStaysOnThePictureAndIsCutToItsShape)
{
    QImage lens(200, 200, QImage::Format_RGB32);
    lens.fill(Qt::red);
    view.SetExtraBitmap(lens, {799, 599});
    // The fitted picture fills 800 by 400, from y = 100 to 500. The lens is pushed back from the
    // corner until it lies wholly on it, which gives 600 and 300.
    EXPECT_EQ(view.extraBitmapRect(), QRect(600, 300, 200, 200));
    EXPECT_EQ(view.grab().toImage().pixel(700, 400), qRgb(255, 0, 0));
    // The point is 95 pixels from the lens's centre each way, about 134 in all, so it lies outside
    // a circle of radius 100 but inside the square.
    EXPECT_EQ(view.grab().toImage().pixel(605, 305), qRgb(0, 0, 0));
    view.SetShape(LensShape::Square);
    EXPECT_EQ(view.grab().toImage().pixel(605, 305), qRgb(255, 0, 0));
}

TEST_F(ZoomView, TheMagnifierOverviewAndStatusFollowTheMainView)
{
    TMagnifierImage magnifier, overview;
    overview.resize(200, 200);
    linked.setMagnifier(&magnifier);
    linked.setOverview(&overview);
    linked.ResetFactor();
    mouse.moveTo({410, 280});
    // At actual size the mouse is 10 right of and 20 above the view's centre, which shows (1000,
    // 500).
    EXPECT_EQ(magnifier.GetPortCenter(), QPointF(1010, 480));
    // The width decides: 200 / 2000 is less than 200 / 1000.
    EXPECT_EQ(overview.GetFactor(), 0.1);
    EXPECT_EQ(overview.GetViewPortRect(), QRectF(600, 200, 800, 600));

    mouse.modifiers = Qt::ControlModifier;
    mouse.wheel({410, 280}, 1);
    // With Ctrl held the step of 1.1 goes to the magnifier, from 2 to 2.2, and the main view stays
    // at 1.
    EXPECT_DOUBLE_EQ(magnifier.GetFactor(), 2.2);
    EXPECT_THAT(linked.statusTexts(),
                testing::ElementsAre("2000x1000", "1010x480", "Huvudbild 1,00x Förstoringsglas 2,20x"));
}

TEST_F(ZoomView, SurvivesHavingNoPictureAndAZeroFactor)
{
    view.SetSourceBitmap({});
    // With no picture and a factor of 0, fitting and transforming could divide by zero. The factor
    // must end as 1 after all these calls.
    view.SetFactor(0);
    view.fit();
    mouse.wheel({}, -1);
    view.grab();
    EXPECT_EQ(view.GetBitmapWidth(), 0);
    EXPECT_EQ(view.GetFactor(), 1);
}

} // namespace
} // namespace orvand
