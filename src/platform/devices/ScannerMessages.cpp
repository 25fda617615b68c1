#include "platform/devices/ScannerMessages.h"

namespace orvand::device {

namespace {

/// Wider than any scanner's page at its finest resolution.
constexpr qint32 kWidestPage = 1 << 18;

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
        info.address = message.text();
        info.productName = message.text();
        info.vendor = message.text();
        info.model = message.text();
        info.type = message.text();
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
        option.name = message.text();
        option.title = message.text();
        option.description = message.text();
        option.group = message.text();
        option.unit = message.text();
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

QByteArray pageMessage(const QImage& page)
{
    const QImage colour = page.convertToFormat(QImage::Format_RGB888);
    MessageWriter message(Kind::Page, colour.sizeInBytes() + 32);
    message.add(qint32(colour.width())).add(qint32(colour.height())).add(qint32(colour.bytesPerLine()));
    message.add(qint32(colour.dotsPerMeterX())).add(qint32(colour.dotsPerMeterY()));
    message.addRest(reinterpret_cast<const char*>(colour.constBits()), colour.sizeInBytes());
    return message.finish();
}

QImage readPage(MessageReader message)
{
    const qint32 width = message.integer();
    const qint32 height = message.integer();
    const qint32 rowBytes = message.integer();
    const qint32 dotsX = message.integer();
    const qint32 dotsY = message.integer();
    const QByteArrayView pixels = message.rest();
    if (width < 0 || height < 0 || width > kWidestPage || rowBytes != (qint64(width) * 3 + 3) / 4 * 4 ||
        qint64(rowBytes) * height != pixels.size())
        throw ProtocolError(QString("A page of %1 x %2 pixels with %3 bytes a row does not fit its %4 bytes")
                                .arg(width)
                                .arg(height)
                                .arg(rowBytes)
                                .arg(pixels.size()));
    if (width == 0 || height == 0)
        return {};
    // Converted straight from the message's memory.
    const QImage received(reinterpret_cast<const uchar*>(pixels.data()), width, height, rowBytes,
                          QImage::Format_RGB888);
    QImage page = received.convertToFormat(QImage::Format_RGB32);
    if (dotsX > 0 && dotsY > 0) {
        page.setDotsPerMeterX(dotsX);
        page.setDotsPerMeterY(dotsY);
    }
    return page;
}

} // namespace orvand::device
