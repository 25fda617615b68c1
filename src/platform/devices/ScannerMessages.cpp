#include "platform/devices/ScannerMessages.h"

#include <cstring>
#include <sys/mman.h>

namespace orvand::device {

namespace {

void readTexts(MessageReader& message, std::initializer_list<QString*> fields)
{
    for (QString* field : fields)
        *field = message.text();
}

/// Wider than any scanner's page at its finest resolution.
constexpr qint32 kWidestPage = 1 << 18;
constexpr qsizetype kLargePage = 4 << 20;

} // namespace

void writeScanners(MessageWriter& message, const QList<ScannerInfo>& scanners)
{
    message.add(quint32(scanners.size()));
    for (const ScannerInfo& info : scanners)
        message.add(info.address).add(info.productName).add(info.vendor).add(info.model).add(info.type);
}

QList<ScannerInfo> readScanners(MessageReader& message)
{
    QList<ScannerInfo> scanners;
    for (quint32 i = message.count(5 * 4); i > 0; --i) {
        ScannerInfo info;
        readTexts(message, {&info.address, &info.productName, &info.vendor, &info.model, &info.type});
        scanners.append(info);
    }
    return scanners;
}

void writeOptions(MessageWriter& message, const QList<ScannerOption>& options)
{
    message.add(quint32(options.size()));
    for (const ScannerOption& option : options) {
        message.add(option.name).add(option.title).add(option.description).add(option.group).add(option.unit);
        message.add(quint8(option.kind)).add(option.whole).add(option.minimum).add(option.maximum);
        message.add(quint32(option.choices.size()));
        for (const QVariant& choice : option.choices)
            message.add(choice);
        message.add(option.value);
    }
}

QList<ScannerOption> readOptions(MessageReader& message)
{
    QList<ScannerOption> options;
    for (quint32 i = message.count(5 * 4 + 2 + 2 * 8 + 4 + 1); i > 0; --i) {
        ScannerOption option;
        readTexts(message, {&option.name, &option.title, &option.description, &option.group, &option.unit});
        const quint8 kind = message.byte();
        if (kind > quint8(ScannerOption::Kind::Text))
            throw ProtocolError(QString("A scanner option of unknown kind %1").arg(kind));
        option.kind = ScannerOption::Kind(kind);
        option.whole = message.boolean();
        option.minimum = message.decimal();
        option.maximum = message.decimal();
        for (quint32 choice = message.count(1); choice > 0; --choice)
            option.choices.append(message.variant());
        option.value = message.variant();
        options.append(option);
    }
    return options;
}

void writeFormat(MessageWriter& message, const ScanFormat& format)
{
    message.add(qint32(format.width))
        .add(qint32(format.height))
        .add(qint32(format.bitsPerPixel))
        .add(format.dpi);
}

ScanFormat readFormat(MessageReader& message)
{
    ScanFormat format;
    format.width = message.integer();
    format.height = message.integer();
    format.bitsPerPixel = message.integer();
    format.dpi = message.decimal();
    return format;
}

namespace {

/// Grey crosses as one byte a pixel, a third of colour.
QImage sentForm(const QImage& page)
{
    return page.format() == QImage::Format_Grayscale8 ? page : page.convertToFormat(QImage::Format_RGB888);
}

QByteArray pageHeader(const QImage& sent)
{
    MessageWriter message(Kind::Page);
    message.add(quint8(sent.format() == QImage::Format_Grayscale8 ? 1 : 3));
    message.add(qint32(sent.width())).add(qint32(sent.height())).add(qint32(sent.bytesPerLine()));
    message.add(qint32(sent.dotsPerMeterX())).add(qint32(sent.dotsPerMeterY()));
    return message.finish(sent.sizeInBytes());
}

} // namespace

QByteArray pageMessage(const QImage& page)
{
    const QImage sent = sentForm(page);
    return pageHeader(sent).append(reinterpret_cast<const char*>(sent.constBits()), sent.sizeInBytes());
}

void sendPage(DeviceChannel& channel, const QImage& page)
{
    const QImage sent = sentForm(page);
    channel.send(pageHeader(sent));
    channel.send({reinterpret_cast<const char*>(sent.constBits()), sent.sizeInBytes()});
}

void checkPageSize(int samples, qint32 width, qint32 height, qint32 rowBytes, bool packed, qint64 bytes)
{
    const qint64 rowPixels = qint64(width) * samples;
    const bool rowsFit = packed ? rowBytes == (rowPixels + 3) / 4 * 4 : rowBytes >= rowPixels && rowBytes > 0;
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
    return QImage(
        static_cast<uchar*>(memory), width, height, pageStride(samples, width), pageFormat(samples),
        [](void* mapping) {
            const auto* it = static_cast<Mapping*>(mapping);
            ::munmap(it->memory, it->size);
            delete it;
        },
        new Mapping{memory, size});
}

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
