/*
 * Checks the picture filters by comparing their results with a slow reference convolution, with
 * colours worked out by hand, or with the same effect built from simpler calls. Test filters start
 * as copies of built-in ones, found by the beginning of their name and then altered. The last test
 * encodes filters to bytes, checks sizes and offsets, and decodes them again, both whole and
 * damaged.
 */
#include "imaging/filters/Filters.h"
#include "imaging/GraphicErrors.h"
#include "imaging/filters/FilterFiles.h"
#include "support/imaging/Pictures.h"
#include "support/platform/Testing.h"

#include <gtest/gtest.h>

namespace orvand {
namespace {

// Returns a copy, so a test can change weights, divisor or bias without touching the built-in
// list. The search result is dereferenced directly, so some name must begin with the given text;
// the first match wins.
TGraphicFilter builtIn(const QString& start)
{
    return *std::ranges::find_if(BuiltInFilters(),
                                 [&](const auto& each) { return each.FilterName.startsWith(start); });
}

/// The convolution of one pixel's red channel, as plainly as it can be written.
int plainResult(const QImage& picture, const TGraphicFilter& filter, int x, int y)
{
    const int r = radiusOf(filter.MatrixSize);
    // Within r of an edge, an offset pointing towards that edge is mirrored to the other side,
    // even where the plain neighbour exists. With r = 1 and width 300, column 1 with offset -1
    // reads column 2, not 0, and column 298 with offset +1 reads 297.
    const auto at = [r](int position, int offset, int size) {
        return (position <= r && offset < 0) || (position >= size - 1 - r && offset > 0) ? position - offset
                                                                                         : position + offset;
    };
    // Summing in double keeps weights such as 2000000000 times a level of 255 from overflowing an
    // int.
    double sum = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx)
            sum += 1.0 * filter.Matrix[matrixIndex(dy, dx)] *
                   qRed(picture.pixel(at(x, dx, picture.width()), at(y, dy, picture.height())));
    }
    // Clamping comes before the cast, so fractions are cut off rather than rounded and an
    // out-of-range sum never reaches the conversion.
    return static_cast<int>(std::clamp(filter.Bias + sum * (1.0 / filter.Divisor), 0.0, 255.0));
}

TEST(LinearFilter, EveryBuiltInFilterAndHugeWeightsMatchAPlainConvolution)
{
    const QImage picture = noisyPicture(300, 11);
    TGraphicFilter huge = builtIn("Waggle");
    huge.Matrix.fill(2000000000);
    huge.Divisor = 2147483647;
    huge.Bias = -5700;
    // A divisor that is a power of two is a shift of the sum, with the bias scaled up to it.
    TGraphicFilter shiftedUp = builtIn("Edge enhance");
    // With divisor 8 the scaled bias is 37 * 8 = 296 here and -21 * 8 = -168 in the copy below, so
    // both signs are covered.
    shiftedUp.Divisor = 8;
    shiftedUp.Bias = 37;
    TGraphicFilter shiftedDown = shiftedUp;
    shiftedDown.Bias = -21;
    for (const TGraphicFilter& filter : BuiltInFilters() + QList{huge, shiftedUp, shiftedDown}) {
        if (filter.FilterType != TFilterType::ftLinear)
            continue;
        QList<int> expected;
        // Row by row, 300 to a row, to match the order of levelsOf.
        for (int index = 0; index < 300 * 11; ++index)
            expected.append(plainResult(picture, filter, index % 300, index / 300));
        EXPECT_TRUE(levelsOf(ApplyFilter(picture, filter)) == expected) << qPrintable(filter.FilterName);
    }
}

TEST(LinearFilter, WorksOnTheChosenChannelsOfTheChosenColourType)
{
    const QImage picture = flatPicture(5, 5, qRgb(200, 100, 150));
    const auto negative = [&](ColorType type, Channels channels) {
        return LinearFilter(picture, builtIn("Negative"), {type, channels}).pixel(2, 2);
    };
    EXPECT_EQ(negative(ColorType::RGB, {true, false, true}), qRgb(55, 100, 105));
    // Only the value is inverted, 200 to 55, while hue and saturation stay. The next case inverts
    // the hue alone, and the one after it the lightness, 150 to 105.
    EXPECT_EQ(negative(ColorType::HSV, {false, false, true}), qRgb(55, 28, 42));
    EXPECT_EQ(negative(ColorType::HSV, {true, false, false}), qRgb(174, 101, 200));
    EXPECT_EQ(negative(ColorType::HSL, {false, false, true}), qRgb(155, 55, 105));

    TGraphicFilter disabled = builtIn("Negative");
    // A divisor of zero switches the filter off, and the picture must come back unchanged.
    disabled.Divisor = 0;
    EXPECT_EQ(ApplyFilter(picture, disabled), picture);
}

TEST(Filters, StayInsideTinyPictures)
{
    // A window of 7 reaches three pixels each way, so in a picture one pixel wide even a mirrored
    // neighbour lies outside. A flat picture must survive both filters unchanged.
    for (const TGraphicFilter& filter : {builtIn("Blur Bartlett"), builtIn("Median")}) {
        for (const QImage& tiny : {flatPicture(1, 1, qRgb(9, 8, 7)), flatPicture(2, 5, qRgb(9, 8, 7))})
            EXPECT_EQ(ApplyFilter(tiny, filter, TMatrixSize::mx7), tiny);
    }
}

TEST(RankFilter, ChoosesByLightnessInOneScan)
{
    QImage picture = flatPicture(5, 5, qRgb(0, 0, 0));
    const QList<int> window{10, 20, 30, 40, 50, 60, 70, 80, 90};
    QPainter(&picture).drawImage(1, 1, greyLevels(3, window));
    const auto centre = [&](const char* name, TMatrixSize size = TMatrixSize::mxDefault) {
        return qRed(ApplyFilter(picture, builtIn(name), size).pixel(2, 2));
    };
    EXPECT_EQ(centre("Minimum"), 10);
    // The wider window takes in the black border around the nine grey levels, so the minimum falls
    // from 10 to 0.
    EXPECT_EQ(centre("Minimum", TMatrixSize::mx5), 0);
    EXPECT_EQ(centre("Maximum"), 90);
    EXPECT_EQ(centre("Median"), 20) << "not the true median";
    // Only green is selected: it takes the maximum 90, while red and blue keep the centre's own
    // 50.
    EXPECT_EQ(RankFilter(picture, RankKind::Maximum, 3, {false, true, false}).pixel(2, 2), qRgb(50, 90, 50));
}

TEST(MultiPassFilter, ChainsAndCombinesItsPasses)
{
    const QImage picture = noisyPicture(12, 12);
    EXPECT_EQ(ApplyMultiPassFilter(picture, BuiltInMultiPassFilters()[0], 4),
              InvertBitmap(ApplyFilter(picture, builtIn("Laplacian omnidir"))));
    EXPECT_EQ(ApplyMultiPassFilter(picture, BuiltInMultiPassFilters()[1], 2),
              CombineBitmaps(picture, ApplyFilter(picture, builtIn("Pattern")), CombineMode::Average));
    const TMultiPassFilter third{.Filters = {std::nullopt, std::nullopt, 20},
                                 .Modes = {CombineMode::None, CombineMode::Add}};
    // The last argument limits how many slots run. Two empty slots leave the picture alone; a
    // count of 3 brings in the third slot, whose added result saturates to white.
    EXPECT_EQ(ApplyMultiPassFilter(picture, third, 2), picture);
    EXPECT_EQ(ApplyMultiPassFilter(picture, third, 3), flatPicture(12, 12, qRgb(255, 255, 255)));
}

TEST(FilterFiles, HaveTheirFixedLayoutAndNeverFollowAddresses)
{
    const QByteArray linear = encodeLinearFilter(builtIn("Etch"));
    EXPECT_EQ(linear.size(), 504);
    EXPECT_EQ(linear.left(6), "fxlf\1\1");
    EXPECT_EQ(linear.mid(4 + 198, 12).toHex(), "01000000f000000045007400");
    EXPECT_EQ(decodeLinearFilter(linear), builtIn("Etch"));
    EXPECT_THROW(decodeLinearFilter(linear.left(300)), EGraphicEffects);
    EXPECT_THROW(decodeLinearFilter(QByteArray(linear).replace(5, 1, "\x09")), EGraphicEffects);
    EXPECT_THROW(decodeMultiPassFilter(linear), EGraphicEffects);

    QByteArray multi = encodeMultiPassFilter(BuiltInMultiPassFilters()[1]);
    EXPECT_EQ(multi.size(), 262);
    EXPECT_EQ(multi.mid(4, 22).toHex(), "02200000001f00000020000000200000000a00004300");
    EXPECT_EQ(decodeMultiPassFilter(multi), BuiltInMultiPassFilters()[1]);
    // The 4 skips the signature. Damage inside the second slot's number must turn that slot into
    // kNullFilter instead of making the decoder throw.
    multi[4 + 7] = 0x5A;
    EXPECT_EQ(decodeMultiPassFilter(multi).Filters[1], kNullFilter);
}

} // namespace
} // namespace orvand
