/*
 * Builds the tables of built-in filters and turns filter matrices. A matrix has 49 cells with the
 * weights grouped around centre cell 24, whatever the filter's size. The multipass table refers to
 * its passes by position in the single-filter table, where the null filter has to stay at index 31
 * to match kNullFilter. Both tables are built on the first call and handed out by reference from
 * then on.
 */
#include "imaging/filters/FilterTypes.h"

#include <vector>

namespace orvand {

namespace {

/// `weights` are the rows of a 3 x 3, 5 x 5 or 7 x 7 matrix.
TGraphicFilter linear(const char* name, int divisor, int bias, const std::vector<int>& weights)
{
    // The number of weights decides the size: 9, 25 or 49 have the roots 3, 5 and 7, which halve
    // to radius 1, 2 and 3. These are also the ordinals of mx3, mx5 and mx7, hence the cast below.
    const int radius = static_cast<int>(std::sqrt(weights.size())) / 2;
    TGraphicFilter filter{TFilterType::ftLinear, static_cast<TMatrixSize>(radius), {}, divisor, bias, name};
    auto weight = weights.begin();
    // Weights are used up row by row from the top left. The first of a 3 x 3 filter lands in cell
    // (-1 + 3) * 7 - 1 + 3 = 16, and cells outside the block stay zero.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx)
            filter.Matrix[matrixIndex(dy, dx)] = *weight++;
    }
    return filter;
}

TGraphicFilter rank(const char* name)
{
    // The type stays at its default, ftStatic, so the matrix is not used. ApplyFilter compares
    // this name with those of the minimum and maximum filters and takes the middle pixel for
    // others.
    return {.FilterName = name};
}

/// The matrix indices around the centre, starting in a corner.
std::vector<int> ringAt(int radius)
{
    std::vector<int> ring;
    QPoint at(-radius, -radius);
    // Goes down the left side, along the bottom, up the right side and back along the top. A side
    // leaves its far corner to the next one, so no cell comes twice: radius 1 gives 16, 23, 30,
    // 31, 32, 25, 18, 17.
    for (const QPoint step : {QPoint(0, 1), QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0)}) {
        for (int count = 0; count < 2 * radius; ++count, at += step)
            ring.push_back(matrixIndex(at.y(), at.x()));
    }
    return ring;
}

} // namespace

// Multipass filter files refer to these by position, so the order must stay.
const QList<TGraphicFilter>& BuiltInFilters()
{
    // clang-format off
    static const QList<TGraphicFilter> filters{
        linear("Average (Blur linear)",              9,   0, { 1,  1,  1,    1,   1,  1,    1,  1,  1}),
        linear("Edges strong (Edge detect linear)",  1,   0, { 1,  3,  1,    3, -16,  3,    1,  3,  1}),
        linear("Edges weak (Edge detect linear)",    1,   0, { 0,  1,  0,    1,  -4,  1,    0,  1,  0}),
        linear("Edge enhance (Sharpen linear)",      4,   0, {-1, -2, -1,   -2,  16, -2,   -1, -2, -1}),
        linear("Emboss color (Effects linear)",      1,   0, {-1, -1, -1,    0,   1,  0,    1,  1,  1}),
        linear("Emboss light (Effects linear)",      1, 192, { 0, -1,  0,    0,   0,  0,    0,  1,  0}),
        linear("Emboss medium (Effects linear)",     1, 192, {-1, -2, -1,    0,   0,  0,    1,  2,  1}),
        linear("Emboss Dark (Effects linear)",       1, 128, {-1, -2, -1,    0,   0,  0,    1,  2,  1}),
        linear("Etch (Effects linear)",              1, 240, {-6,  2, -6,   -1,  32, -1,   -6, -2, -6}),
        linear("Blur (Blur linear)",                16,   0, { 1,  2,  1,    2,   4,  2,    1,  2,  1}),
        linear("Blur softly (Blur linear)",         32,   0, { 1,  3,  1,    3,  16,  3,    1,  3,  1}),
        linear("Blur more (Blur linear)", 64, 0, {
            0, 1, 2, 1, 0,
            1, 4, 6, 4, 1,
            2, 6, 8, 6, 2,
            1, 4, 6, 4, 1,
            0, 1, 2, 1, 0}),
        linear("Blur Bartlett (Blur linear)", 256, 0, {
            1, 2,  3,  4,  3, 2, 1,
            2, 4,  6,  8,  6, 4, 2,
            3, 6,  9, 12,  9, 6, 3,
            4, 8, 12, 16, 12, 8, 4,
            3, 6,  9, 12,  9, 6, 3,
            2, 4,  6,  8,  6, 4, 2,
            1, 2,  3,  4,  3, 2, 1}),
        linear("Blur Gaussian (Blur linear)", 999, 0, {
             1,  4,  8, 10,  8,  4,  1,
             4, 12, 25, 29, 25, 12,  4,
             8, 25, 49, 58, 49, 25,  8,
            10, 29, 58, 67, 58, 29, 10,
             8, 25, 49, 58, 49, 25,  8,
             4, 12, 25, 29, 25, 12,  4,
             1,  4,  8, 10,  8,  4,  1}),
        linear("Glow (Effects linear)", 8, 0, {
            0, 0, 0,   0, 0, 0, 0,
            0, 1, 2,   2, 2, 1, 0,
            0, 2, 0,   0, 0, 2, 0,
            0, 2, 0, -20, 0, 2, 0,
            0, 2, 0,   0, 0, 2, 0,
            0, 1, 2,   2, 2, 1, 0,
            0, 0, 0,   0, 0, 0, 0}),
        linear("Laplacian horz./vert. (Edge detect linear)", 1, 0, { 0, -1,  0,   -1, 4, -1,    0, -1,  0}),
        linear("Laplacian omnidir. (Edge detect linear)",    1, 0, {-1, -1, -1,   -1, 8, -1,   -1, -1, -1}),
        rank(kMaximumFilterName),
        rank(kMinimumFilterName),
        rank("Median (Static)"),
        linear("Negative (Effects linear)",             1, 255, { 0,  0,  0,    0, -1,  0,    0,  0,  0}),
        linear("Prewitt (Edge detect linear)",          1,   0, { 1,  1,  1,    1, -2,  1,   -1, -1, -1}),
        linear("Sharpen (Sharpen linear)",              8,   0, {-1, -1, -1,   -1, 16, -1,   -1, -1, -1}),
        linear("Sharpen more (Sharpen linear)",         4,   0, {-1, -1, -1,   -1, 12, -1,   -1, -1, -1}),
        linear("Sharpen less (Sharpen linear)",        16,   0, {-1, -1, -1,   -1, 24, -1,   -1, -1, -1}),
        linear("Sharpen directional (Sharpen linear)", 10,   0, {-3, -3, -3,    0, 16,  0,    1,  1,  1}),
        linear("Sobel pass (Edge detect linear)",       1,   0, { 1,  2,  1,    0,  0,  0,   -1, -2, -1}),
        linear("Unsharp mask (Sharpen linear)",         4,   0, {-1, -2, -1,   -2, 16, -2,   -1, -2, -1}),
        linear("Trace contour (Edge detect linear)",    1, 240, {-6, -2, -6,   -1, 32, -1,   -6, -2, -6}),
        linear("Waggle (Effects linear)", 3, 0, {
            0, 1, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 1,
            0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0,
            0, 0, 1, 0, 0, 0, 0}),
        linear("Pattern (Edge detect linear)", 1, 0, {
             0,  -4,  -9,  -4,  0,
            -4, -24,  -1, -24, -4,
            -9,  -1, 168,  -1, -9,
            -4, -24,  -1, -24, -4,
             0,  -4,  -9,  -4,  0}),
        linear("Null (Linear)", 1, 0, {0, 0, 0,   0, 1, 0,   0, 0, 0}),
    };
    // clang-format on
    return filters;
}

const QList<TMultiPassFilter>& BuiltInMultiPassFilters()
{
    // Positions in BuiltInFilters, counted from 0.
    constexpr int kLaplacian = 16;
    constexpr int kNegative = 20;
    constexpr int kPattern = 30;
    // The first entry leaves its modes at None, so its second pass works on the first one's result
    // and replaces it. The second entry starts with the null filter, so the pattern is averaged
    // with the unfiltered picture. The null passes at the end change nothing, so running two,
    // three or four passes gives the same picture.
    static const QList<TMultiPassFilter> filters{
        {.Filters = {kLaplacian, kNegative, kNullFilter, kNullFilter}, .Name = "Laplacian Negative"},
        {.Filters = {kNullFilter, kPattern, kNullFilter, kNullFilter},
         .Modes = {CombineMode::Average},
         .Name = "Church Pattern"},
    };
    return filters;
}

QStringList CombineModeNames()
{
    return {"None",     "Add",        "Substract", "Multiply",   "Divide", "Darkest",
            "Lightest", "Difference", "Binary Or", "Binary And", "Average"};
}

TEffectMatrix RotateMatrix(const TEffectMatrix& matrix, TMatrixSize size, int steps)
{
    // The turn reads from `matrix` and writes to a copy, so no weight is overwritten before it is
    // read. The copy also keeps the centre and the rings beyond `size`.
    TEffectMatrix turned = matrix;
    for (int radius = 1; radius <= radiusOf(size); ++radius) {
        const std::vector<int> ring = ringAt(radius);
        // A ring has 8 * radius cells, so a shift by `radius` places is an eighth of a turn,
        // clockwise with rows running downwards. At radius 1, one step moves the weight left of
        // the centre, cell 23, to corner 16. The mask wraps the steps to 0 to 7, so -1 acts as 7
        // and the index cannot go negative.
        for (std::size_t place = 0; place < ring.size(); ++place)
            turned[ring[place]] = matrix[ring[(place + (steps & 7) * radius) % ring.size()]];
    }
    return turned;
}

} // namespace orvand
