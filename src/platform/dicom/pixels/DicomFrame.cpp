/*
 * Turns the samples of a decoded frame into screen colours in two stages: first a table with one
 * colour for each possible grey sample, then one look-up for each pixel shown. A sample becomes
 * its stored value, passes the modality table or the slope and intercept, then a window or VOI
 * table that gives a level from 0 to 255, and is inverted last. A table must cover the depth of
 * the frame it is used on, which renderInto checks before it draws any row. Colour frames need no
 * table and are only copied or scaled.
 */
#include "platform/dicom/pixels/DicomFrame.h"

#include "platform/Error.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace orvand {
namespace {

double valueOf(const DicomFrame& frame, int sample)
{
    const double stored =
        frame.storedValues ? (*frame.storedValues)[sample] : double(sample + frame.lowestValue);
    return frame.modalityTable ? frame.modalityTable->at(stored) : stored * frame.slope + frame.intercept;
}

VoiWindow windowBetween(double a, double b)
{
    // The inverse of lut(VoiWindow): 0 and 255 give center 128 and width 256, from which lut gets
    // back the middle 127.5 and the span 255, so both ends land on levels 0 and 255. The absolute
    // difference keeps the width positive when a falling slope swaps the ends.
    return {(a + b + 1) / 2, std::abs(b - a) + 1};
}

VoiWindow windowOfPixels(const DicomFrame& frame)
{
    quint16 low = 0xFFFF;
    quint16 high = 0;
    const int width = frame.samples.width();
    for (int y = 0; y < frame.samples.height(); ++y) {
        const auto* row = reinterpret_cast<const quint16*>(frame.samples.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            low = std::min(low, row[x]);
            high = std::max(high, row[x]);
        }
    }
    return windowBetween(valueOf(frame, low), valueOf(frame, high));
}

bool usesTable(const DicomFrame& frame, VoiMode mode)
{
    return frame.voiTable && (mode == VoiMode::Standard || (mode == VoiMode::Stored && !frame.storedWindow));
}

QRgb colorOf(const DicomFrame& frame, int level)
{
    return 0xFF000000u | 0x010101u * (frame.inverted ? 255 - level : level);
}

/// For levels that never turn back: a stretch with equal ends is of one colour. That spares a window
/// over 65,536 samples all but a few thousand calculations.
template <typename Color>
void fillSteady(DicomFrame::Lut& lut, int first, int last, const Color& colorAt)
{
    // Both ends must be filled before the call. Neighbours end the recursion, since their middle
    // is `first` again.
    if (lut[first] == lut[last]) {
        std::fill(&lut[first], &lut[last], lut[last]);
    } else if (const int middle = (first + last) / 2; middle != first) {
        lut[middle] = colorAt(middle);
        fillSteady(lut, first, middle, colorAt);
        fillSteady(lut, middle, last, colorAt);
    }
}

/// `steady` says that `levelOf` only rises or only falls.
template <typename Level>
DicomFrame::Lut makeLut(const DicomFrame& frame, bool steady, Level levelOf)
{
    const int count = frame.isGrey() ? 1 << frame.bitsStored : 0;
    DicomFrame::Lut lut(count);
    const auto colorAt = [&](int sample) { return colorOf(frame, levelOf(valueOf(frame, sample))); };
    // A modality table may rise and fall, so equal ends would prove nothing about the samples
    // between them; such frames get every entry calculated.
    if (steady && !frame.modalityTable && count > 0) {
        lut.front() = colorAt(0);
        lut.back() = colorAt(count - 1);
        fillSteady(lut, 0, count - 1, colorAt);
    } else {
        for (int sample = 0; sample < count; ++sample)
            lut[sample] = colorAt(sample);
    }
    return lut;
}

/// The source pixel under the middle of each of `count` target pixels.
std::vector<int> nearestPixels(double from, double length, int count, int limit)
{
    std::vector<int> pixels(count);
    // Four source pixels on two targets give pixels 1 and 3. The clamp repeats the edge pixel
    // where the source rectangle reaches outside the frame.
    for (int i = 0; i < count; ++i)
        pixels[i] = int(std::clamp(from + (i + 0.5) * length / count, 0.0, limit - 1.0));
    return pixels;
}

/// One row through the table. The rows that are shown lie apart in memory, where the processor does
/// not look ahead by itself, so the next one is asked for on the way.
void lookUpRow(const uchar* row, const uchar* nextRow, std::span<const int> columns, const QRgb* colors,
               QRgb* target)
{
    constexpr std::size_t kStep = 16;
    const auto* samples = reinterpret_cast<const quint16*>(row);
    std::size_t x = 0;
    for (; x + kStep <= columns.size(); x += kStep) {
        __builtin_prefetch(nextRow + columns[x] * sizeof(quint16));
#pragma GCC unroll 16
        for (std::size_t i = 0; i < kStep; ++i)
            target[x + i] = colors[samples[columns[x + i]]];
    }
    for (; x < columns.size(); ++x)
        target[x] = colors[samples[columns[x]]];
}

} // namespace

int DicomTable::at(double value) const
{
    // There must be at least one entry, or the upper bound wraps around. Fractions are cut off:
    // with `first` 10, a value of 12.7 reads entry 2.
    return entries[std::size_t(std::clamp(value - first, 0.0, double(entries.size() - 1)))];
}

int DicomTable::to8Bit(double value) const
{
    const int top = (1 << bits) - 1;
    // Adding half of `top` rounds to the nearest level: with 12 bits, entry 2048 gives (522240 +
    // 2047) / 4095 = 128. Entries above the stated depth count as `top`, so the level stays within
    // 255.
    return (std::min(at(value), top) * 255 + top / 2) / top;
}

VoiWindow DicomFrame::window(VoiMode mode) const
{
    if (!isGrey())
        return windowBetween(0, 255);
    if (usesTable(*this, mode))
        return windowBetween(voiTable->first, voiTable->first + double(voiTable->entries.size()) - 1);
    if (mode != VoiMode::Automatic && storedWindow)
        return *storedWindow;
    if (mode != VoiMode::Automatic && bitsStored <= 8)
        return windowBetween(valueOf(*this, 0), valueOf(*this, (1 << bitsStored) - 1));
    return windowOfPixels(*this);
}

DicomFrame::Lut DicomFrame::lut(VoiWindow window) const
{
    // Center 40 and width 400 give 39.5 and 399, so that -160 becomes level 0 and 239 becomes
    // level 255.
    const double middle = window.center - 0.5;
    const double span = window.width - 1;
    return makeLut(*this, true, [=](double value) {
        // A width of 1 would divide by zero. It acts as a threshold instead: center 100 gives 99
        // level 0 and 100 level 255.
        if (span <= 0)
            return value > middle ? 255 : 0;
        return roundHalfEven(std::clamp(((value - middle) / span + 0.5) * 255, 0.0, 255.0));
    });
}

DicomFrame::Lut DicomFrame::lut(VoiMode mode) const
{
    if (usesTable(*this, mode))
        return makeLut(*this, false, [this](double value) { return voiTable->to8Bit(value); });
    return lut(window(mode));
}

QImage DicomFrame::render(VoiMode mode) const
{
    return render(lut(mode));
}

QImage DicomFrame::render(const Lut& lut) const
{
    return isGrey() ? render(lut, samples.rect(), samples.size()) : samples;
}

QImage DicomFrame::render(const Lut& lut, const QRectF& source, QSize size) const
{
    if (size.isEmpty() || samples.isNull())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw Error("Minnet räcker inte");
    renderInto(picture, lut, source);
    return picture;
}

void DicomFrame::renderInto(QImage& picture, const Lut& lut, const QRectF& source,
                            const RowSpreader& spread) const
{
    if (picture.isNull() || samples.isNull())
        return;
    // lookUpRow indexes the table without a check, so there must be an entry for every value of
    // `bitsStored` bits, 4096 for 12.
    if (isGrey() && lut.size() < std::size_t(1) << bitsStored)
        throw Error("Uppslagstabellen hör till en annan bildruta");

    const QSize size = picture.size();
    const qsizetype stride = picture.bytesPerLine() / sizeof(QRgb);
    const int width = size.width();
    const auto columns = nearestPixels(source.left(), source.width(), width, samples.width());
    const auto rows = nearestPixels(source.top(), source.height(), size.height(), samples.height());
    // bits() may detach the picture from its copies, so it is called once here, and the bands
    // write through the plain pointer.
    auto* const pixels = reinterpret_cast<QRgb*>(picture.bits());
    const RowWork renderRows = [&, width](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* target = pixels + y * stride;
            const uchar* row = samples.constScanLine(rows[y]);
            // When the frame is enlarged, a repeated source row is copied from the row above. The
            // first row of a band is not, as the row above it may belong to another thread that
            // has yet to write it.
            if (y > first && rows[y] == rows[y - 1])
                std::copy_n(target - stride, width, target);
            else if (isGrey())
                lookUpRow(row, samples.constScanLine(rows[std::min(y + 1, end - 1)]), columns, lut.data(),
                          target);
            else
                std::ranges::transform(columns, target,
                                       [=](int x) { return reinterpret_cast<const QRgb*>(row)[x]; });
        }
    };
    spread ? spread(renderRows) : renderRows(0, size.height());
}

} // namespace orvand
