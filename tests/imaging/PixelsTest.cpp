/*
 * Covers the pixel code: splitting rows among threads, colour conversion, point operations,
 * geometry, resampling, distortions, palettes, histograms and scaling for the screen. Most tests
 * feed tiny grey pictures whose expected levels can be worked out by hand; others compare with a
 * plain per-pixel formula, with another operation, or with Qt's own scaling. Exact equality is
 * used where the rounding is part of the contract, and a tolerance where it is not. The thread
 * limit is shared by the whole process, so the test that lowers it has to restore it.
 */
#include "imaging/GraphicErrors.h"
#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Distortions.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Histogram.h"
#include "imaging/pixels/ImageOperations.h"
#include "imaging/pixels/PointOperations.h"
#include "imaging/pixels/Resample.h"
#include "imaging/pixels/Rows.h"
#include "imaging/pixels/ScreenScaling.h"
#include "imaging/pixels/TColorQuantizer.h"
#include "support/imaging/Pictures.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <gmock/gmock.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

namespace orvand {
namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);

TEST(Rows, ProgressComesOncePerRowOnTheCallingThreadAndFailuresArePassedOn)
{
    QList<int> positions;
    InvertBitmap(flatPicture(3000, 400, kBlack),
                 [&, caller = QThread::currentThread()](int, int, int position) {
                     EXPECT_EQ(QThread::currentThread(), caller);
                     positions.append(position);
                 });
    ASSERT_EQ(positions.size(), 400);
    EXPECT_TRUE(std::ranges::is_sorted(positions));
    // The position is a percentage, not a row number: 200 of 400 rows is 50.
    EXPECT_EQ(positions[200], 50);
    // An exception thrown inside a band has to reach the caller of forEachRowBand, whichever
    // thread ran the band.
    EXPECT_THROW(forEachRowBand({3000, 400}, {}, [](int, int) { throw Error("stop"); }), Error);
}

/// How often each row was handed out. A band may start bands of its own, as a caller on a worker does.
std::vector<int> rowVisits(QSize size, bool nested)
{
    // Bands run on several threads at once, so the counters are atomic.
    std::vector<std::atomic<int>> visits(size.height());
    forEachRowBand(size, {}, [&](int first, int end) {
        // The inner call passes false, so nesting stops after one level. If an inner run missed or
        // repeated a row, 100 is added instead of 1, which shows up as a wrong count in the outer
        // result.
        const bool innerCovered = !nested || std::ranges::all_of(rowVisits({size.width(), 300}, false),
                                                                 [](int times) { return times == 1; });
        for (int y = first; y < end; ++y)
            visits[y] += innerCovered ? 1 : 100;
    });
    return {visits.begin(), visits.end()};
}

TEST(Rows, CallersOnSeveralThreadsAtOnceEachGetEveryRowOnceBeforeTheyReturn)
{
    std::atomic<int> wrong = 0;
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 4; ++caller) {
        callers.emplace_back([&] {
            for (int round = 0; round < 30; ++round) {
                // Even rounds use nested bands, odd rounds plain ones, so both kinds overlap
                // between the four callers. The counts are read as soon as the bands return, so a
                // band still running then would leave its rows at 0.
                const std::vector<int> visits = rowVisits({3000, 700}, round % 2 == 0);
                // The threads only add to a counter; the check waits until all of them have been
                // joined.
                wrong += int(std::ranges::count_if(visits, [](int times) { return times != 1; }));
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrong, 0);
}

TEST(Rows, NoMoreThreadsTakeBandsThanTheLimitAllows)
{
    // Lifts the limit again however the test ends, since later tests in the same process would
    // otherwise run with it.
    const auto unlimited = qScopeGuard([] { limitRowBandThreads(std::numeric_limits<int>::max()); });
    const auto threadsTakingBands = [](int limit) {
        limitRowBandThreads(limit);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        bool onCaller = true;
        // Sixty-four bands, each slow enough that idle helpers would take some.
        forEachRowBand({1024, 64 * 64}, {}, [&, caller = std::this_thread::get_id()](int, int) {
            // Sleeping before taking the lock lets bands overlap; under the lock they would run
            // one after another.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
            onCaller = onCaller && std::this_thread::get_id() == caller;
        });
        return std::pair(threads.size(), onCaller);
    };
    // A limit of 1 leaves the calling thread alone, so the limit counts the caller. With 3 only an
    // upper bound can be checked, because helpers may wake too late to take a band.
    EXPECT_EQ(threadsTakingBands(1), std::pair(std::size_t(1), true));
    EXPECT_LE(threadsTakingBands(3).first, 3u);
}

TEST(Colors, KeepTheirHueScales)
{
    // The two hue scales differ slightly: HSL gives 239 for pure blue, which is 240 degrees, and
    // 328 for the next colour, where HSV gives 330.
    EXPECT_EQ(RGBToHSL(qRgb(0, 0, 255)), (ColorTriple{239, 255, 128}));
    EXPECT_EQ(RGBToHSL(qRgb(200, 100, 150)), (ColorTriple{328, 121, 150}));
    EXPECT_EQ(RGBToHSV(qRgb(200, 100, 150)), (ColorTriple{330, 127, 200}));
    // The way back is off by one in green and blue, because saturation was rounded to a whole
    // number.
    EXPECT_EQ(HSVToRGB({330, 127, 200}), qRgb(200, 101, 151));
    EXPECT_EQ(HSVToRGB({360, 99, 99}), HSVToRGB({0, 99, 99}));
    const QImage picture = noisyPicture(50, 50);
    EXPECT_LE(largestDifference(ShiftHSLBitmap(picture, 0, 0, 0), picture), 3);
    // Hue 0 minus 120 has to wrap round to 240, which is blue.
    EXPECT_LE(largestDifference(ShiftHSLBitmap(flatPicture(1, 1, qRgb(255, 0, 0)), -120, 0, 0),
                                flatPicture(1, 1, qRgb(0, 0, 255))),
              3);
}

TEST(PointOperations, FollowTheirArithmetic)
{
    const QImage ramp = greyLevels(6, {0, 64, 127, 128, 192, 255});
    EXPECT_EQ(levelsOf(InvertBitmap(ramp)), (QList{255, 191, 128, 127, 63, 0}));
    // Levels from the threshold up are inverted: 127 stays, 128 becomes 127 and 192 becomes 63.
    EXPECT_EQ(levelsOf(SolarizeBitmap(ramp, 128)), (QList{0, 64, 127, 127, 63, 0}));
    EXPECT_EQ(levelsOf(ContrastBitmap(ramp, 256)), (QList{0, 0, 128, 128, 255, 255}));
    // A negative amount pulls levels towards the middle by distance * 15 / 255, cut to a whole
    // number: 0 is 127 away and moves by 7, 64 is 63 away and moves by 3 to 67.
    EXPECT_EQ(levelsOf(ContrastBitmap(ramp, -15)), (QList{7, 67, 127, 128, 189, 248}));
    // Each level is 255 * (level / 255) ^ 0.5, so 64 gives 127.7 and is rounded to 128.
    EXPECT_EQ(levelsOf(GammaBitmap(ramp, 0.5)), (QList{0, 128, 180, 181, 221, 255}));
    EXPECT_EQ(GammaBitmap(ramp, 1), ramp);

    QImage pixel(1, 1, QImage::Format_ARGB32);
    // The alpha of 30 shows which operations keep it. Expected values made with qRgb are opaque;
    // only InvertBitmap32 treats alpha as a channel, 255 - 30 = 225. The first grey is the middle
    // of the extremes, (10 + 250) / 2 = 130, the weighted one 89.
    pixel.fill(qRgba(10, 100, 250, 30));
    const std::pair<QImage, QRgb> cases[] = {
        {BrightnessBitmap(pixel, 20, {true, false, true}), qRgb(30, 100, 255)},
        {OffsetRGBBitmap(pixel, -20, 1, 2), qRgb(0, 101, 252)},
        {GrayscaleBitmap(pixel), qRgb(130, 130, 130)},
        {weightedGrey(pixel), qRgb(89, 89, 89)},
        {SwapPlanesBitmap(pixel, TSwapPlanes::swapRedBlue), qRgb(250, 100, 10)},
        {SwapPlanesBitmap(pixel, TSwapPlanes::swapRedGreen), qRgb(100, 10, 250)},
        {SwapPlanesBitmap(pixel, TSwapPlanes::swapBlueGreen), qRgb(10, 250, 100)},
        {InvertBitmap32(pixel), qRgba(245, 155, 5, 225)},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result.pixel(0, 0), expected);
}

TEST(PointOperations, APictureLargeEnoughForTheWholeTableMapsEachChannelByItsOwn)
{
    // This is 1,049,600 pixels, one row more than 2^20. A smaller picture might not reach the
    // table that the test is named after.
    QImage picture(1024, 1025, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run.
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, noise.generate() | 0xFF000000U);
    const QImage result = BrightnessBitmap(picture, 40, {true, false, true});
    // Mismatches are counted and checked once, as a separate check for each of a million pixels
    // would be slow and flood the output.
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb before = picture.pixel(x, y);
            const QRgb expected =
                qRgb(std::min(qRed(before) + 40, 255), qGreen(before), std::min(qBlue(before) + 40, 255));
            wrong += result.pixel(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PointOperations, AutoContrastStretchesEachChannelAndCopiesAFlatOne)
{
    // Red runs from 0 to 51, so 10 becomes 10 * 255 / 51 = 50. Blue runs from 100 to 117, so 103
    // becomes 3 * 255 / 17 = 45. Green is flat at 77; stretching it would divide by zero, so it is
    // copied.
    const QImage picture = mapPixels(greyLevels(3, {0, 10, 51}), {},
                                     [](QRgb p) { return qRgb(qRed(p), 77, 100 + qRed(p) / 3); });
    const QImage result = AutoContrast(picture);
    EXPECT_EQ(result.pixel(1, 0), qRgb(50, 77, 45));
    EXPECT_EQ(result.pixel(2, 0), qRgb(255, 77, 255));
}

TEST(PointOperations, CombineInElevenModes)
{
    // One row per mode, in the order of the enum values, for the pairs 200 with 100 and 6 with 0.
    // In the fifth row 200 / 100 gives 2, and division by 0 leaves the 6. The rows with 236 and 64
    // are the bitwise or and and of 200 and 100.
    const QList<int> expected[] = {{200, 6}, {255, 6}, {100, 6}, {255, 0}, {2, 6},  {100, 0},
                                   {200, 6}, {100, 6}, {236, 6}, {64, 0},  {150, 3}};
    for (int mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ(
            levelsOf(CombineBitmaps(greyLevels(2, {200, 6}), greyLevels(2, {100, 0}), CombineMode(mode))),
            expected[mode])
            << mode;
    }
    // An empty second picture counts as white: (1 + 255) / 2 = 128.
    EXPECT_EQ(levelsOf(CombineBitmaps(greyLevels(2, {1, 5}), {}, CombineMode::Average)), (QList{128, 130}));
}

TEST(Geometry, QuarterTurnsOfOddSizesKeepEveryPixel)
{
    const QImage picture = greyLevels(3, {1, 2, 3, 4, 5, 6});
    // Positive angles turn clockwise: the three-wide rows 1 2 3 and 4 5 6 become three rows of
    // two, starting with 4 1. The levels are listed without the size, so the order alone has to
    // reveal a wrong turn.
    const std::pair<int, QList<int>> cases[] = {{0, {1, 2, 3, 4, 5, 6}},
                                                {90, {4, 1, 5, 2, 6, 3}},
                                                {180, {6, 5, 4, 3, 2, 1}},
                                                {270, {3, 6, 2, 5, 1, 4}},
                                                {-90, {3, 6, 2, 5, 1, 4}}};
    for (const auto& [degrees, expected] : cases)
        EXPECT_EQ(levelsOf(RotateBitmap(picture, degrees, {1, 1}, true, kBlack)), expected) << degrees;
    EXPECT_EQ(levelsOf(FlipBitmapHorizontal(picture)), (QList{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(levelsOf(FlipBitmapVertical(picture)), (QList{4, 5, 6, 1, 2, 3}));
}

TEST(Geometry, FreeRotationMapsPixelCentresBack)
{
    const QImage picture = noisyPicture(201, 100);
    const QPoint centre(90, 40);
    const QImage result = RotateBitmap(picture, 17, centre, true, qRgb(1, 2, 3));
    // The turned bounds are 201 * cos 17 + 100 * sin 17 = 221.4 wide and 201 * sin 17 + 100 * cos
    // 17 = 154.4 high. The growth of 20 and 54 is split evenly, which gives the 10 and 27
    // subtracted below.
    ASSERT_EQ(result.size(), QSize(221, 154));
    // The angle is negated because each target pixel looks up its source, the reverse of the turn
    // itself.
    const double cosine = std::cos(-17 * M_PI / 180);
    const double sine = std::sin(-17 * M_PI / 180);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            // Coordinates are doubled so that a pixel's centre, half a pixel in, is the odd whole
            // number 2k + 1. Subtracting 1 and halving leads back to a pixel index; the equality
            // below is exact, so both roundings count.
            const int l = 2 * (x - centre.x() - 10) + 1;
            const int m = 2 * (y - centre.y() - 27) + 1;
            const QPoint from = centre + QPoint((std::lrint(l * cosine - m * sine) - 1) / 2,
                                                (std::lrint(l * sine + m * cosine) - 1) / 2);
            ASSERT_EQ(result.pixel(x, y), picture.valid(from) ? picture.pixel(from) : qRgb(1, 2, 3))
                << x << ',' << y;
        }
    }
    // With the size kept at 4x2, only the middle two rows of the turned picture fit, 6 2 and 7 3.
    // The rows 5 1 and 8 4 are cut off, and the free columns take the fill colour.
    EXPECT_EQ(levelsOf(RotateBitmap(greyLevels(4, {1, 2, 3, 4, 5, 6, 7, 8}), 90, {2, 1}, false, kBlack)),
              (QList{0, 6, 2, 0, 0, 7, 3, 0}));
}

TEST(Geometry, FitsAndShrinksIntoABox)
{
    const QRgb red = qRgb(255, 0, 0);
    const auto boxWith = [&](QRect picture) {
        QImage box = flatPicture(100, 100, kBlack);
        QPainter(&box).fillRect(picture, red);
        return box;
    };
    // The third argument centres the shrunken picture: 400x200 becomes 100x50, at the top without
    // it and 25 rows down with it.
    EXPECT_EQ(FitBitmapInBox(flatPicture(400, 200, red), {100, 100}, false, kBlack, true),
              boxWith({0, 0, 100, 50}));
    EXPECT_EQ(FitBitmapInBox(flatPicture(400, 200, red), {100, 100}, true, kBlack, true),
              boxWith({0, 25, 100, 50}));
    // With the last argument true a small picture keeps its size and is centred, even though
    // centring is off. With false it is enlarged until it touches the box, 10x20 to 50x100.
    EXPECT_EQ(FitBitmapInBox(flatPicture(10, 20, red), {100, 100}, false, kBlack, true),
              boxWith({45, 40, 10, 20}));
    EXPECT_EQ(FitBitmapInBox(flatPicture(10, 20, red), {100, 100}, false, kBlack, false),
              boxWith({0, 0, 50, 100}));

    QImage spot = flatPicture(6, 6, qRgb(101, 101, 101));
    QPainter(&spot).fillRect(2, 2, 2, 2, QColor(121, 121, 121));
    // Averaging each 2x2 block would give 101 and 121. The expected 100 and 130 show that
    // shrinking also raises contrast, the difference growing from 20 to 30.
    EXPECT_EQ(levelsOf(ShrinkBitmapToBox(spot, 3)), (QList{100, 100, 100, 100, 130, 100, 100, 100, 100}));
}

TEST(Resample, FlatGreyStaysFlatAtEverySizeWithEveryKernel)
{
    // Weights that do not add up to exactly one would shift a flat colour. Levels 255 and 1 sit at
    // or near the limits, where an error could also wrap around.
    const QRgb colour = qRgb(128, 255, 1);
    for (int kernel = 0; kernel < 7; ++kernel) {
        for (const QSize from : {QSize(97, 61), QSize(2, 1)}) {
            for (const QSize to : {QSize(40, 27), QSize(211, 90), QSize(1, 2)}) {
                EXPECT_EQ(ResampleBitmap(flatPicture(from.width(), from.height(), colour), to.width(),
                                         to.height(), ResampleKernel(kernel)),
                          flatPicture(to.width(), to.height(), colour))
                    << kernel;
            }
        }
    }
}

TEST(Resample, WeighsNeighboursByItsKernel)
{
    const QImage picture = noisyPicture(37, 21);
    // At unchanged size every pixel maps onto itself, so the box kernel must return an exact copy.
    EXPECT_EQ(ResampleBitmap(picture, 37, 21, ResampleKernel::Box), picture);
    // A spike, doubled, shows each kernel at 0, 1/2, 1 and 3/2.
    const QList<int> expected[] = {{180, 157, 120, 102}, {190, 160, 115, 100}, {220, 160, 100, 100},
                                   {220, 220, 100, 100}, {220, 160, 100, 100}, {220, 173, 100, 83},
                                   {206, 164, 106, 95}};
    const QList<int> spike{100, 100, 100, 100, 220, 100, 100, 100, 100};
    for (int kernel = 0; kernel < 7; ++kernel) {
        // Nine pixels stretched to 17 map end to end, at 16 / 8 = 2 output steps per source step.
        // Output 8 is therefore the spike itself, 9 lies halfway to its neighbour and 10 on it.
        // The row 220, 160, 100, 100 is a linear blend: (220 + 100) / 2 = 160. The single-column
        // case checks the vertical pass against the same numbers.
        EXPECT_EQ(levelsOf(ResampleBitmap(greyLevels(9, spike), 17, 1, ResampleKernel(kernel))).mid(8, 4),
                  expected[kernel]);
        EXPECT_EQ(levelsOf(ResampleBitmap(greyLevels(1, spike), 1, 17, ResampleKernel(kernel))).mid(8, 4),
                  expected[kernel]);
    }
    // When shrinking, the triangle widens to two source steps: the middle is (40 / 2 + 200 + 40 /
    // 2) / 2 = 120. The ends differ, 20 and 10, although the row is symmetric, so the two edges
    // are not handled alike.
    EXPECT_EQ(levelsOf(ResampleBitmap(greyLevels(5, {0, 40, 200, 40, 0}), 3, 1, ResampleKernel::Triangle)),
              (QList{20, 120, 10}));
    EXPECT_THROW(ResampleBitmap(picture, 0, 5, ResampleKernel::Box), EGraphicConvert);
    EXPECT_THROW(ResampleBitmap(picture, 99999, 99999, ResampleKernel::Box), EGraphicConvert);
}

TEST(Distortions, MovePixelsAsTheirFormulasSay)
{
    const QImage square = greyLevels(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With blocks of one pixel each takes the colour one step right and down, held at the last row
    // and column, so the first pixel becomes 5. In the next case the height of 50 points far below
    // the picture, and every sample comes from the last row.
    EXPECT_EQ(levelsOf(MosaicBitmap(square, 1, 1)), (QList{5, 6, 6, 8, 9, 9, 8, 9, 9}));
    EXPECT_EQ(levelsOf(MosaicBitmap(square, 2, 50)), (QList{8, 8, 9, 8, 8, 9, 8, 8, 9}));
    // The first wave moves columns up or down: column 0 stays at 1 4 7, and the others shift by
    // one, repeating the edge pixel. The second wave, tested next, moves rows sideways instead.
    EXPECT_EQ(levelsOf(WaveBitmap(square, {1, 1, 0}, {}, false)), (QList{1, 5, 6, 4, 8, 9, 7, 8, 9}));
    EXPECT_EQ(levelsOf(WaveBitmap(square, {}, {1, 1, 0}, false)), (QList{2, 3, 3, 5, 6, 6, 7, 8, 9}));
    EXPECT_EQ(levelsOf(WaveBitmap(square, {}, {1, 1, 360}, true)), (QList{1, 3, 3, 4, 4, 5, 7, 9, 9}));

    const QImage picture = gradientPicture(100, 100);
    EXPECT_LE(largestDifference(TwirlBitmap(picture, 1000000), FlipBitmapHorizontal(picture)), 6);
    const QImage sphere = SpherizeBitmap(picture, 0.6);
    EXPECT_EQ(sphere.pixel(75, 50), picture.pixel(71, 50));
    EXPECT_EQ(sphere.pixel(99, 50), kBlack);

    EXPECT_EQ(DiffuseBitmap(picture, 1), picture);
    // The displacement is checked only by its range: it must exceed what a tiny shift would cause,
    // yet stay bounded.
    EXPECT_THAT(largestDifference(DiffuseBitmap(picture, 5), picture),
                testing::AllOf(testing::Gt(5), testing::Le(11)));
    const QImage sand = NoiseBitmap(flatPicture(99, 99, qRgb(99, 99, 99)), 20, true);
    EXPECT_TRUE(sand.allGray());
    // An amount of 20 means up to 10 either way. The 9,801 pixels make it practically certain that
    // this extreme occurs.
    EXPECT_EQ(largestDifference(sand, flatPicture(99, 99, qRgb(99, 99, 99))), 10);
}

TEST(ImageOperations, RunFromTheLowestBitUp)
{
    const QImage picture = noisyPicture(7, 5);
    EXPECT_EQ(ApplyImageOperations(picture, 1), picture);
    // 0xC0 sets bits 6 and 7, so contrast 5 runs before contrast 10. 0x12 sets bits 1 and 4: the
    // flip comes before the quarter turn, and swapping them would give another picture.
    EXPECT_EQ(ApplyImageOperations(picture, 0xC0), ContrastBitmap(ContrastBitmap(picture, 5), 10));
    EXPECT_EQ(ApplyImageOperations(picture, 0x12), rotateQuarters(FlipBitmapVertical(picture), 1));
    EXPECT_EQ(ApplyImageOperations(picture, 0xE0020),
              GrayscaleBitmap(InvertBitmap(GammaBitmap(rotateQuarters(picture, -1), 0.7))));
}

TEST(ColorQuantizer, ListsLeavesInTreeOrderAndMergesTheDeepestFirst)
{
    const auto paletteOf = [](const QImage& picture, int colours) {
        TColorQuantizer quantizer(colours, 8);
        quantizer.ProcessImage(picture);
        return quantizer.GetColorTable();
    };
    QImage picture = flatPicture(3, 1, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    picture.setPixel(2, 0, qRgb(0, 0, 251));
    // Three colours must fit into two, so the blues 255 and 251, which share the longest path,
    // merge into their mean 253. Blue comes before red because the list follows the tree, not the
    // pixels.
    EXPECT_EQ(paletteOf(picture, 2), (QList{qRgb(0, 0, 253), qRgb(255, 0, 0)}));
    EXPECT_LE(paletteOf(noisyPicture(30, 30), 236).size(), 236);
    const QList<QRgb> screen = CreateOptimizedPalette(picture, 8);
    EXPECT_EQ(screen.size(), 256);
    // The palette is filled up to 256 entries, and the picture's own colours begin at index 10,
    // the darker blue first.
    EXPECT_EQ(screen[10], qRgb(0, 0, 251));
}

TEST(Histogram, GivesStatisticsAndPercentiles)
{
    const THistogram histogram = GetHistogram(HistogramPlane::Red, greyLevels(8, {2, 4, 4, 4, 5, 5, 7, 9}));
    const HistogramStatistics values = histogram.GetStatistics();
    // The fourth and fifth of the eight levels are 4 and 5; the median is the lower one, not their
    // mean.
    EXPECT_EQ((QList{values.Minimum, values.Maximum, values.Mode, values.Median}), (QList{2, 9, 4, 4}));
    EXPECT_DOUBLE_EQ(values.Mean, 5);
    // The squared distances from the mean add up to 32, and the deviation divides by n - 1: the
    // root of 32 / 7 is 2.13809. Skewness and kurtosis use n instead, with a deviation of 2: 42 /
    // 8 / 8 = 0.65625 and 356 / 8 / 16 = 2.78125, with no 3 subtracted.
    EXPECT_NEAR(values.StandardDeviation, 2.13809, 1e-5);
    EXPECT_DOUBLE_EQ(values.Skewness, 0.65625);
    EXPECT_DOUBLE_EQ(values.Kurtosis, 2.78125);
    // Six of the eight levels are 5 or less, which is exactly 75 percent.
    EXPECT_EQ(histogram.GetPercentileLevel(75), 5);

    const THistogram white = GetHistogram(HistogramPlane::Largest, flatPicture(1, 1, qRgb(0, 255, 0)));
    EXPECT_EQ(white.GetPercentileLevel(100), 254);
    // A single pixel makes the n - 1 divisor zero, so the deviation is not a number rather than 0.
    EXPECT_TRUE(std::isnan(white.GetStatistics().StandardDeviation));
    EXPECT_THROW(GetHistogram(HistogramPlane::Red, QImage(1, 1, QImage::Format_Mono)), EHistogramError);
}

TEST(ScreenScaling, AgreesWithQtsSmoothScaling)
{
    // The blue channel alternates between 0 and 255 at every pixel, the hardest pattern to
    // average, so a small difference in weights would show.
    QImage source(171, 89, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) % 2 * 255));

    // The sizes lie well above half, just above half, one pixel below the full size, at the full
    // size and below a quarter.
    for (const QSize size : {QSize(118, 61), QSize(86, 45), QSize(170, 88), source.size(), QSize(40, 20)}) {
        const QImage ours = scaledForScreen(source, size);
        const QImage theirs = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(ours.size(), size);
        const auto distance = [](uchar a, uchar b) { return std::abs(a - b); };
        // Takes the largest difference over all bytes. The byte ranges line up only because both
        // pictures have the same size, which the ASSERT above ensures, and the same pixel format.
        EXPECT_LE(std::transform_reduce(ours.bits(), ours.bits() + ours.sizeInBytes(), theirs.bits(), 0,
                                        std::ranges::max, distance),
                  4)
            << size.width();
    }
}

} // namespace
} // namespace orvand
