#pragma once
// Spreads the rows of a picture over the processor's cores.

#include "imaging/pixels/PixelTypes.h"

// An inner loop marked so is compiled twice, and the wide version is chosen where it can run.
// Fused multiply-add is left out so that every machine computes the same pixels.
#if defined(__x86_64__) && !defined(__clang__)
#define ORVAND_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ORVAND_WIDE_LOOP
#endif

namespace orvand {

/// Calls `work(first, end)` for bands of rows that together cover 0 to `size.height()`, on several
/// threads when there is enough to do, and returns when all are done. An exception is passed on.
void forEachRowBand(QSize size, const TEffectProgress& progress,
                    const std::function<void(int first, int end)>& work);

void reportRow(const TEffectProgress& progress, int row, int height);

/// At most `threads` threads, the caller's included, work on one picture; at first every core does.
void limitRowBandThreads(int threads);

/// Writable rows of a 32-bit picture. Unlike QImage::scanLine, safe to use from several threads.
class PixelRows {
public:
    explicit PixelRows(QImage& picture) : bits_(picture.bits()), stride_(picture.bytesPerLine()) {}

    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

private:
    uchar* bits_;
    qsizetype stride_;
};

/// A new picture whose rows are filled by `fill(y, row)`, in any order and from any thread.
template <typename Fill>
QImage buildRows(QSize size, QImage::Format format, const TEffectProgress& progress, const Fill& fill)
{
    if (size.isEmpty())
        return {};
    QImage result = newPicture(size.width(), size.height(), format);
    const PixelRows rows(result);
    forEachRowBand(size, progress, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            fill(y, rows[y]);
    });
    return result;
}

/// A 24-bit picture of `change(pixel)` for every pixel.
template <typename Change>
QImage mapPixels(const QImage& source, const TEffectProgress& progress, const Change& change)
{
    const QImage input = to24Bit(source);
    const int width = input.width();
    return buildRows(input.size(), QImage::Format_RGB32, progress, [&](int y, QRgb* out) {
        const QRgb* in = pixelRow(input, y);
        std::transform(in, in + width, out, change);
    });
}

} // namespace orvand
