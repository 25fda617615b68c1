/*
 * Moves pixels by finding, for each output pixel, the source pixel to copy or the source area to
 * average. Mirroring and quarter turns copy pixels exactly, and RotateBitmap hands over to them
 * where it can; its other turns go row by row through traceRow, which yields source indices that
 * are then replaced by pixels. Fitting into a box scales through StretchDrawBitmap and a painter,
 * while ShrinkBitmapToBox averages areas itself and sharpens afterwards. The source pictures stay
 * untouched.
 */
#include "imaging/pixels/Geometry.h"

#include "imaging/pixels/Rows.h"
#include "platform/Rounding.h"

#include <QPainter>

#include <numbers>
#include <vector>

namespace orvand {

namespace {

QImage mirrored(const QImage& source, bool sideways, bool upsideDown, const TEffectProgress& progress)
{
    const QImage input = to24Or32Bit(source);
    return buildRows(input.size(), input.format(), progress, [&](int y, QRgb* out) {
        const QRgb* in = pixelRow(input, upsideDown ? input.height() - 1 - y : y);
        if (sideways)
            std::reverse_copy(in, in + input.width(), out);
        else
            std::copy_n(in, input.width(), out);
    });
}

// Rotation works on doubled coordinates, in which the centres of pixels are the odd numbers.
struct Turn {
    double cosine;
    double sine;

    /// Adding and removing a large number rounds halves to even in a form that can be vectorised.
    static int pixelOf(double doubled)
    {
        constexpr double kNoFraction = 0x1.8p52;
        // The constant is so large that the sum has no bits left for a fraction. The compiler must
        // not cancel the two operations, as relaxed floating-point modes allow. An odd centre 2n +
        // 1 then becomes n: 7.3 rounds to 7 and gives pixel 3.
        return (static_cast<int>(doubled + kNoFraction - kNoFraction) - 1) / 2;
    }

    int x(double across, double down) const { return pixelOf(across * cosine - down * sine); }
    int y(double across, double down) const { return pixelOf(across * sine + down * cosine); }
};

QSize turnedBounds(QSize size, Turn turn)
{
    // The far corners lie one pixel past the last, so the differences are sizes: an unturned width
    // of 4 runs from 1 to 9, which is pixels 0 to 4.
    const double right = 2 * size.width() + 1;
    const double bottom = 2 * size.height() + 1;
    const auto xs = std::minmax({turn.x(1, 1), turn.x(right, 1), turn.x(right, bottom), turn.x(1, bottom)});
    const auto ys = std::minmax({turn.y(1, 1), turn.y(right, 1), turn.y(right, bottom), turn.y(1, bottom)});
    return {std::max(1, xs.second - xs.first), std::max(1, ys.second - ys.first)};
}

/// Writes the source index of each pixel of one row, or -1 where it lies outside the source.
ORVAND_WIDE_LOOP void traceRow(Turn turn, int firstAcross, int down, QPoint centre, QSize source, int stride,
                               int count, int* indices)
{
    const auto width = static_cast<unsigned>(source.width());
    const auto height = static_cast<unsigned>(source.height());
    for (int column = 0; column < count; ++column) {
        const int across = firstAcross + 2 * column;
        // Negative coordinates become huge when unsigned, so one comparison covers both edges. The
        // index is computed before the check and may wrap, which unsigned arithmetic permits; the
        // check then discards it. Without branches the loop can be vectorised.
        const auto x = static_cast<unsigned>(centre.x() + turn.x(across, down));
        const auto y = static_cast<unsigned>(centre.y() + turn.y(across, down));
        const auto index = static_cast<int>(y * stride + x);
        indices[column] = ((x < width) & (y < height)) ? index : -1;
    }
}

bool isMiddle(QSize size, QPoint point)
{
    // Doubled so that odd sizes work in integers: size 5 accepts 2 and 3, size 4 only 2.
    return std::abs(2 * point.x() - size.width()) <= 1 && std::abs(2 * point.y() - size.height()) <= 1;
}

/// `side` scaled as `longSide` is to `target`; at least one pixel.
int scaledSide(int side, int longSide, int target)
{
    return std::max(1, roundHalfEven(static_cast<double>(side) * target / longSide));
}

QImage boxAverage(const QImage& input, QSize size)
{
    // Each box ends where the next begins, so no source pixel is skipped or counted twice: 10
    // pixels into 4 give the edges 0, 2, 5, 7 and 10. The product is 64-bit to hold large sides.
    const auto edge = [](int index, int from, int to) { return static_cast<int>(qint64{index} * from / to); };
    return buildRows(size, QImage::Format_RGB32, {}, [&](int y, QRgb* out) {
        const int top = edge(y, input.height(), size.height());
        const int bottom = edge(y + 1, input.height(), size.height());
        for (int x = 0; x < size.width(); ++x) {
            const int left = edge(x, input.width(), size.width());
            const int right = edge(x + 1, input.width(), size.width());
            qint64 red = 0;
            qint64 green = 0;
            qint64 blue = 0;
            for (int row = top; row < bottom; ++row) {
                const QRgb* in = pixelRow(input, row);
                for (int column = left; column < right; ++column) {
                    red += qRed(in[column]);
                    green += qGreen(in[column]);
                    blue += qBlue(in[column]);
                }
            }
            // A reciprocal in units of 1/65536, rounded down, replaces three divisions and keeps
            // the mean within a byte: four white pixels give 1020 * 16383 >> 16 = 254.
            const int share = 65535 / std::max(1, (bottom - top) * (right - left));
            const auto mean = [share](qint64 sum) { return static_cast<int>(sum * share >> 16); };
            out[x] = qRgb(mean(red), mean(green), mean(blue));
        }
    });
}

// In place, so the upper neighbours are already sharpened; stored thumbnails look that way.
void sharpenDiagonally(QImage& picture)
{
    const PixelRows rows(picture);
    for (int y = 1; y < picture.height() - 1; ++y) {
        const QRgb* above = rows[y - 1];
        const QRgb* below = rows[y + 1];
        QRgb* row = rows[y];
        for (int x = 1; x < picture.width() - 1; ++x) {
            const auto sharpened = [&](int (*channel)(QRgb)) {
                const int corners = channel(above[x - 1]) + channel(above[x + 1]) + channel(below[x - 1]) +
                                    channel(below[x + 1]);
                // The weights, 12 and four times -1, add up to the divisor, so flat areas stay as
                // they are, while 100 among corners of 90 rises to 105.
                return clampByte((12 * channel(row[x]) - corners) / 8);
            };
            row[x] = qRgb(sharpened(qRed), sharpened(qGreen), sharpened(qBlue));
        }
    }
}

} // namespace

QImage FlipBitmapVertical(const QImage& source, const TEffectProgress& progress)
{
    return mirrored(source, false, true, progress);
}

QImage FlipBitmapHorizontal(const QImage& source, const TEffectProgress& progress)
{
    return mirrored(source, true, false, progress);
}

QImage rotateQuarters(const QImage& source, int quarters, const TEffectProgress& progress)
{
    // The mask also handles negative counts: -1 becomes 3, one quarter to the left.
    const int turns = quarters & 3;
    if (turns % 2 == 0)
        return mirrored(source, turns == 2, turns == 2, progress);

    const QImage input = to24Or32Bit(source);
    const qsizetype stride = input.bytesPerLine() / 4;
    const int width = input.height();
    return buildRows(input.size().transposed(), input.format(), progress, [&](int y, QRgb* out) {
        // A right turn reads source column y from the bottom up; a left turn takes the columns
        // from the right, each from the top down. Steps of `stride` move one source row at a time.
        const QRgb* column = pixelRow(input, 0) + (turns == 1 ? y : input.width() - 1 - y);
        for (int x = 0; x < width; ++x)
            out[x] = column[(turns == 1 ? width - 1 - x : x) * stride];
    });
}

QImage RotateBitmap(const QImage& source, int degrees, QPoint centre, bool enlarge, QRgb back,
                    const TEffectProgress& progress)
{
    if (source.isNull())
        return {};
    // Far enough to put the picture out of sight, near enough for the doubled coordinates.
    constexpr int kFarthest = 1 << 26;
    centre = {std::clamp(centre.x(), -kFarthest, kFarthest), std::clamp(centre.y(), -kFarthest, kFarthest)};

    // The middle of an odd side is no whole coordinate, and turning about its neighbour loses a line.
    const bool fits = enlarge || degrees % 180 == 0 || source.width() == source.height();
    // Quarter turns by 90 or 270 degrees swap the sides, so a picture that must keep its unequal
    // sides takes the general path below.
    if (degrees % 90 == 0 && fits && isMiddle(source.size(), centre))
        return rotateQuarters(source, degrees / 90, progress);

    const QImage input = to24Or32Bit(source);
    // Negative because each output pixel is traced back to its source.
    const double angle = -(degrees % 360) * std::numbers::pi / 180;
    const Turn turn{std::cos(angle), std::sin(angle)};
    const QSize size = enlarge ? turnedBounds(input.size(), turn) : input.size();
    // The place of the turning centre in the result: about half of the added size goes before it,
    // and without `enlarge` it is `centre` itself.
    const QPoint origin =
        centre + QPoint((size.width() - input.width()) / 2, (size.height() - input.height()) / 2);
    const QRgb fill = input.hasAlphaChannel() ? back : back | 0xFF000000U;
    const QRgb* pixels = pixelRow(input, 0);
    const auto stride = static_cast<int>(input.bytesPerLine() / 4);
    return buildRows(size, input.format(), progress, [&](int y, QRgb* out) {
        // The row holds the source indices until their pixels replace them.
        auto* indices = reinterpret_cast<int*>(out);
        const int width = size.width();
        traceRow(turn, 1 - 2 * origin.x(), 2 * (y - origin.y()) + 1, centre, input.size(), stride, width,
                 indices);
        // Each slot is read as an index before it is written as a pixel, so no second buffer is
        // needed.
        std::transform(indices, indices + width, out,
                       [pixels, fill](int index) { return index < 0 ? fill : pixels[index]; });
    });
}

QImage FitBitmapInBox(const QImage& source, QSize box, bool centre, QRgb back, bool keepSmall)
{
    QImage result = newPicture(box.width(), box.height());
    result.fill(back | 0xFF000000U);
    if (source.isNull())
        return result;

    QSize size = source.size();
    QPoint corner;
    // Evaluated at each call, so `size` must have its final value before the corner is worked out.
    const auto spare = [&] { return box - size; };
    if (keepSmall && size.width() < box.width() && size.height() < box.height()) {
        corner = {spare().width() / 2, spare().height() / 2};
    } else {
        // The longer side takes the box's side and the other follows: 400 by 200 in a box of 100
        // by 100 becomes 100 by 50, at y = 25 when centred.
        size = size.width() > size.height()
                   ? QSize(box.width(), scaledSide(size.height(), size.width(), box.width()))
                   : QSize(scaledSide(size.width(), size.height(), box.height()), box.height());
        if (centre)
            corner = {roundHalfEven(spare().width() / 2.0), roundHalfEven(spare().height() / 2.0)};
    }
    QPainter painter(&result);
    StretchDrawBitmap(painter, QRect(corner, size), to24Bit(source));
    painter.end();
    return result;
}

QImage ShrinkBitmapToBox(const QImage& source, int maxSide)
{
    const QImage input = to24Bit(source);
    const int longSide = std::max(input.width(), input.height());
    // Enlarging is ruled out here, which boxAverage relies on: with a larger target some boxes
    // would be empty and come out black.
    if (longSide <= maxSide)
        return input;
    QImage result = boxAverage(
        input, {scaledSide(input.width(), longSide, maxSide), scaledSide(input.height(), longSide, maxSide)});
    sharpenDiagonally(result);
    return result;
}

void StretchDrawBitmap(QPainter& painter, const QRect& target, const QImage& picture)
{
    if (picture.isNull() || target.isEmpty())
        return;
    // The painter's own filter looks at four pixels only, which is too few for a large reduction.
    const QSize onDevice = painter.deviceTransform().mapRect(target).size().expandedTo({1, 1});
    // A rotated target has no upright size on the device to scale to, so it is left to the
    // painter.
    const bool reduces = !painter.transform().isRotating() && onDevice.width() < picture.width() &&
                         onDevice.height() < picture.height();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, reduces
                                  ? picture.scaled(onDevice, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  : picture);
    painter.restore();
}

} // namespace orvand
