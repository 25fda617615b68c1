/*
 * Builds each output pixel by choosing a source position for it or, for noise, by shifting its
 * channels. Working backwards from the output leaves no holes, and since the input is only read,
 * displaced pixels do not feed into later ones. The position effects go through mapPositions,
 * which hands their function the 24-bit input; mosaic, twirl and spherize then read it through
 * nearestInside.
 */
#include "imaging/pixels/Distortions.h"

#include "imaging/pixels/Rows.h"
#include "platform/Rounding.h"

#include <QRandomGenerator>

#include <numbers>
#include <random>

namespace orvand {

namespace {

/// A picture of `pixelAt(input, x, y)` for every position.
template <typename PixelAt>
QImage mapPositions(const QImage& source, const TEffectProgress& progress, const PixelAt& pixelAt)
{
    const QImage input = to24Bit(source);
    return buildRows(input.size(), QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        for (int x = 0, width = input.width(); x < width; ++x)
            out[x] = pixelAt(input, x, y);
    });
}

QRgb nearestInside(const QImage& input, double x, double y)
{
    // Clamped while still a double, since converting a value beyond the range of int is undefined.
    const auto inside = [](double value, int size) {
        return static_cast<int>(std::clamp(value, 0.0, size - 1.0));
    };
    return pixelRow(input, inside(y, input.height()))[inside(x, input.width())];
}

/// From 0 to `limit` - 1, and 0 when there is no such number.
int randomBelow(int limit)
{
    thread_local std::mt19937 generator(QRandomGenerator::global()->generate());
    // Scales a 32-bit draw instead of taking a remainder: with limit 10 a draw of 2^31 gives 5.
    return limit > 0 ? static_cast<int>(quint64{generator()} * limit >> 32) : 0;
}

/// The displacement after the phase has advanced `steps` times; it starts over at 360 * delta.
int waveOffset(const Wave& wave, qint64 steps)
{
    const int delta = wave.delta == 0 ? 1 : wave.delta;
    qint64 phase = wave.start + steps;
    if (const qint64 last = qint64{360} * delta; delta > 0) {
        // Counts the steps that still belong to the first run. With delta 1 and start 350 that is
        // 11: step 10 has phase 360 and step 11 starts over at 0. The phase is computed from the
        // step count, not accumulated, so pixels can be asked for in any order.
        const qint64 untilRestart = std::max<qint64>(last - wave.start, 0) + 1;
        if (steps >= untilRestart)
            phase = (steps - untilRestart) % (last + 1);
    }
    return roundHalfEven(std::sin(static_cast<double>(phase) / delta) * wave.amplitude);
}

} // namespace

QImage WaveBitmap(const QImage& source, Wave vertical, Wave horizontal, bool perPixel,
                  const TEffectProgress& progress)
{
    std::vector<int> verticalOffsets(source.width());
    for (int x = 0; x < source.width(); ++x)
        verticalOffsets[x] = waveOffset(vertical, x);
    // A move that would leave the picture is dropped for that axis alone; comparing `by` with the
    // room left avoids overflow in from + by.
    const auto moved = [](int from, int by, int size) {
        return by >= -from && by < size - from ? from + by : from;
    };
    return mapPositions(source, progress, [&](const QImage& input, int x, int y) {
        const int dx = waveOffset(horizontal, 1 + (perPixel ? qint64{y} * input.width() + x : y));
        return pixelRow(input, moved(y, verticalOffsets[x], input.height()))[moved(x, dx, input.width())];
    });
}

QImage DiffuseBitmap(const QImage& source, int range, const TEffectProgress& progress)
{
    return mapPositions(source, progress, [range](const QImage& input, int x, int y) {
        // A reach of 3 gives offsets from -2 to 3; a reach of 0 leaves the pixel in place.
        const int reach = randomBelow(range);
        const int fromX = x + reach - randomBelow(2 * reach);
        const int fromY = y + reach - randomBelow(2 * reach);
        return input.valid(fromX, fromY) ? pixelRow(input, fromY)[fromX] : pixelRow(input, y)[x];
    });
}

QImage NoiseBitmap(const QImage& source, int amount, bool mono, const TEffectProgress& progress)
{
    return mapPixels(source, progress, [=](QRgb pixel) {
        // Centred about zero: amount 10 gives -5 to 4.
        const auto draw = [amount] { return randomBelow(amount) - amount / 2; };
        const int red = draw();
        const int blue = mono ? red : draw();
        const int green = mono ? red : draw();
        return qRgb(clampByte(qRed(pixel) + red), clampByte(qGreen(pixel) + green),
                    clampByte(qBlue(pixel) + blue));
    });
}

QImage MosaicBitmap(const QImage& source, int cellWidth, int cellHeight, const TEffectProgress& progress)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return to24Bit(source);
    // All positions of a cell share one sample near its middle: with cells of 5, positions 5 to 9
    // read 8. The last cell may be cut off, and nearestInside then clamps to the edge.
    const auto sample = [](int position, int cell) { return position / cell * cell + (cell - cell / 2); };
    return mapPositions(source, progress, [&](const QImage& input, int x, int y) {
        return nearestInside(input, sample(x, cellWidth), sample(y, cellHeight));
    });
}

QImage TwirlBitmap(const QImage& source, int amount, const TEffectProgress& progress)
{
    const int centreX = source.width() / 2;
    const int centreY = source.height() / 2;
    return mapPositions(source, progress, [=](const QImage& input, int x, int y) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double radius = std::sqrt(dx * dx + dy * dy);
        // The twist grows with the radius and reaches one radian where the radius equals `amount`,
        // so small amounts twist hardest.
        const double angle = std::atan2(dx, dy) - radius / (amount == 0 ? 1 : amount) + std::numbers::pi / 2;
        return nearestInside(input, centreX + radius * std::cos(angle), centreY + radius * std::sin(angle));
    });
}

QImage SpherizeBitmap(const QImage& source, double factor, const TEffectProgress& progress)
{
    const int centreX = source.width() / 2;
    const int centreY = source.height() / 2;
    const double horizon = factor * source.width();
    return mapPositions(source, progress, [=](const QImage& input, int x, int y) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double radius = std::sqrt(dx * dx + dy * dy);
        if (radius == 0)
            return pixelRow(input, y)[x];
        // Steps off the horizon itself, where the next line would divide by zero.
        const double distance = radius == horizon ? radius + 1 : radius;
        // With horizon 100, a distance of 20 reads at 12.5, 50 at 50 and 60 at 75, so the middle
        // is magnified and the outside compressed. Beyond the horizon the reach turns negative and
        // reads from the opposite side.
        const double reach = horizon / 2 * (1 / (1 - distance / horizon) - 1);
        const double fromX = dx * reach / distance + centreX;
        const double fromY = dy * reach / distance + centreY;
        const bool inside = fromX > -1 && fromX < input.width() && fromY > -1 && fromY < input.height();
        return inside ? nearestInside(input, fromX, fromY) : qRgb(0, 0, 0);
    });
}

} // namespace orvand
