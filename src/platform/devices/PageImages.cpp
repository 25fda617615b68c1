/*
 * Turns pictures into page messages and back. `readPage` takes the fields, has `checkPageSize`
 * compare them with the bytes that came, and only then gets memory from `blankPage` and fills it
 * through `convertRows`. A page that arrives in pieces uses the same check, conversion and
 * `mappedPage`, but brings its own memory. Format and stride come from `pageFormat` and
 * `pageStride` on both ways, so that the memory and the picture laid over it agree.
 */
#include "platform/devices/PageImages.h"

#include "platform/devices/ScannerMessages.h"

#include <cstring>
#include <sys/mman.h>

namespace orvand::device {

namespace {

/// Wider than any scanner's page at its finest resolution.
constexpr qint32 kWidestPage = 1 << 18;
// 4 MiB; from this size on a blank page gets a mapping of its own.
constexpr qsizetype kLargePage = 4 << 20;

} // namespace

QByteArray pageMessage(const QImage& page)
{
    // Grey crosses as one byte a pixel, a third of colour.
    const QImage sent =
        page.format() == QImage::Format_Grayscale8 ? page : page.convertToFormat(QImage::Format_RGB888);
    const auto bytes = reinterpret_cast<const char*>(sent.constBits());
    // The pixels are lent to the inner call without a copy, so `sent`, which owns them, has to
    // outlive it.
    return pageMessage({.samples = sent.format() == QImage::Format_Grayscale8 ? 1 : 3,
                        .width = sent.width(),
                        .height = sent.height(),
                        .rowBytes = qint32(sent.bytesPerLine()),
                        .dotsX = sent.dotsPerMeterX(),
                        .dotsY = sent.dotsPerMeterY(),
                        .bytes = QByteArray::fromRawData(bytes, sent.sizeInBytes())});
}

void checkPageSize(int samples, qint32 width, qint32 height, qint32 rowBytes, bool packed, qint64 bytes)
{
    // Sizes are worked out in 64 bits, where two 32-bit factors cannot overflow. A colour row of
    // 101 pixels has 303 bytes: packed it must take exactly 304, otherwise 303 or more will do.
    // Rows that are not packed must also have at least one byte, because PageAssembler divides by
    // that size. With `bytes` at -1 the total is held only to the largest message.
    const qint64 rowPixels = qint64(width) * samples;
    const bool rowsFit =
        packed ? rowBytes == alignedRowBytes(samples, width) : rowBytes >= rowPixels && rowBytes > 0;
    const qint64 total = qint64(rowBytes) * height;
    if ((samples != 1 && samples != 3) || width < 0 || height < 0 || width > kWidestPage ||
        height > kWidestPage || !rowsFit || total > kLargestMessage || (bytes >= 0 && total != bytes))
        throw ProtocolError(QString("A page of %1 x %2 pixels of %3 samples with %4 bytes a row does not fit "
                                    "its %5 bytes")
                                .arg(width)
                                .arg(height)
                                .arg(samples)
                                .arg(rowBytes)
                                .arg(bytes));
}

/// A page of tens of megabytes in ordinary memory costs thousands of page faults, which take longer
/// than filling it; in huge pages it costs a handful.
QImage blankPage(int width, int height, int samples)
{
    const size_t size = size_t(pageStride(samples, width)) * size_t(height);
    void* memory = size < size_t(kLargePage)
                       ? MAP_FAILED
                       : ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        // Small pages, and those whose mapping failed, come here. QImage leaves its memory unset,
        // so it is filled; a fresh anonymous mapping is zero already.
        QImage page(width, height, pageFormat(samples));
        page.fill(0);
        return page;
    }
    ::madvise(memory, size, MADV_HUGEPAGE);
    return mappedPage(memory, size, width, height, samples);
}

QImage::Format pageFormat(int samples)
{
    return samples == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
}

// Bytes from one row to the next, a multiple of four: 101 pixels take 104 bytes in grey and 404 in
// colour.
qsizetype pageStride(int samples, int width)
{
    return samples == 1 ? (qsizetype(width) + 3) / 4 * 4 : qsizetype(width) * 4;
}

QImage mappedPage(void* memory, size_t size, int width, int height, int samples)
{
    struct Mapping {
        void* memory;
        size_t size;
    };
    // QImage runs the cleanup when the last copy that shares the memory is gone. The mapping's
    // size travels along because munmap needs it and the picture cannot give it: PageAssembler may
    // have mapped more rows than the page ended up with.
    return QImage(
        static_cast<uchar*>(memory), width, height, pageStride(samples, width), pageFormat(samples),
        [](void* mapping) {
            const auto* it = static_cast<Mapping*>(mapping);
            ::munmap(it->memory, it->size);
            delete it;
        },
        new Mapping{memory, size});
}

// The caller makes sure that `rowBytes` is not zero and that the page has room for the rows. Only
// `width` pixels of each row are read, so padding at its end is skipped.
void convertRows(QByteArrayView rows, int samples, qint32 rowBytes, QImage& page, int firstRow)
{
    const int width = page.width();
    for (qsizetype y = 0; y < rows.size() / rowBytes; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(rows.data()) + y * rowBytes;
        if (page.format() == QImage::Format_Grayscale8) {
            std::memcpy(page.scanLine(firstRow + int(y)), in, size_t(width));
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(page.scanLine(firstRow + int(y)));
        if (samples == 1) {
            // The multiplication repeats the grey value in red, green and blue: 0x80 becomes
            // 0x808080, and 0xFF808080 with the opaque top byte.
            for (int x = 0; x < width; ++x)
                out[x] = 0xFF000000u | in[x] * 0x010101u;
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
        }
    }
}

QImage readPage(MessageReader& message)
{
    const quint8 samples = message.byte();
    const qint32 width = message.integer();
    const qint32 height = message.integer();
    const qint32 rowBytes = message.integer();
    const qint32 dotsX = message.integer();
    const qint32 dotsY = message.integer();
    const QByteArrayView pixels = message.rest();
    checkPageSize(samples, width, height, rowBytes, true, pixels.size());
    // A packed page of width 0 passes the check with rows of 0 bytes, so it has to leave here,
    // before convertRows divides by that.
    if (width == 0 || height == 0)
        return {};
    // Converted straight from the message's memory.
    QImage page = blankPage(width, height, samples);
    convertRows(pixels, samples, rowBytes, page, 0);
    if (dotsX > 0 && dotsY > 0) {
        page.setDotsPerMeterX(dotsX);
        page.setDotsPerMeterY(dotsY);
    }
    return page;
}

} // namespace orvand::device
