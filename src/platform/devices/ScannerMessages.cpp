#include "platform/devices/ScannerMessages.h"

namespace orvand::device {

namespace {

void readTexts(MessageReader& message, std::initializer_list<QString*> fields)
{
    for (QString* field : fields)
        *field = message.text();
}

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

QByteArray pageHeader(const ScanPage& page)
{
    MessageWriter message(Kind::Page);
    message.add(quint8(page.samples));
    message.add(qint32(page.width)).add(qint32(page.height)).add(page.rowBytes);
    message.add(page.dotsX).add(page.dotsY);
    return message.finish(page.bytes.size());
}

} // namespace

QByteArray pageMessage(const ScanPage& page)
{
    return pageHeader(page).append(page.bytes);
}

void sendPage(DeviceChannel& channel, const ScanPage& page)
{
    channel.send(pageHeader(page));
    channel.send(page.bytes);
}

} // namespace orvand::device
