/*
 * Reads and writes a stored printer setting: a device record of varying length followed by a
 * trailer of fixed size with margins, version mark and printer name. Reading therefore splits the
 * bytes from the end, and the version mark decides whether the record before it is wide or ANSI.
 * Writing always gives the wide form. A setting can also be taken from a printer, applied to one,
 * or matched against the installed names.
 */
#include "output/printing/PrinterSetting.h"

#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/text/Ansi.h"

#include <QPrinter>
#include <QtEndian>

namespace orvand {
namespace {

constexpr int kTrailerSize = 1016;
constexpr int kVersionAt = 16;
constexpr int kNameAt = 761;
// 761 + 254 = 1015, which leaves one zero byte at the end of the 1016 to close the longest name.
constexpr int kLongestName = 254;
// Device records made here hold at most 31 characters of the name, so longer names can only be
// compared by their beginning.
constexpr int kComparedDeviceName = 30;
constexpr QByteArrayView kVersionMark = "VERSION:";
constexpr QByteArrayView kVersion = "VERSION:02";

bool isSameName(const QString& one, const QString& other)
{
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

PrinterSetting PrinterSetting::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kTrailerSize)
        throw Error(TranslateText("Skrivarinställningen är skadad."));
    const QByteArray trailer = bytes.right(kTrailerSize);
    const QByteArray mode = bytes.chopped(kTrailerSize);
    const auto margin = [&](int index) { return qFromLittleEndian<qint32>(trailer.constData() + 4 * index); };
    const QByteArray name = trailer.mid(kNameAt);
    const bool isWide = !isOldForm(bytes);
    // The name ends at its first zero, or with the trailer if there is none.
    return {.printerName = fromAnsi(name.left(qstrnlen(name.constData(), name.size()))).trimmed(),
            .margins = QMargins(margin(0), margin(2), margin(1), margin(3)),
            .deviceMode = isWide ? DeviceMode::fromWide(mode) : DeviceMode::fromAnsi(mode)};
}

bool PrinterSetting::isOldForm(const QByteArray& bytes)
{
    // Just the mark is looked for, so a wide record with other digits after it is still
    // recognised.
    return !bytes.right(kTrailerSize).mid(kVersionAt, kVersion.size()).contains(kVersionMark);
}

QByteArray PrinterSetting::toBytes() const
{
    QByteArray trailer(kTrailerSize, '\0');
    // Stored as left, right, top, bottom, while QMargins takes left, top, right, bottom. That is
    // why reading picks the indexes 0, 2, 1, 3.
    const qint32 sides[] = {margins.left(), margins.right(), margins.top(), margins.bottom()};
    qToLittleEndian<qint32>(sides, 4, trailer.data());
    trailer.replace(kVersionAt, kVersion.size(), kVersion);
    const QByteArray name = toAnsi(printerName).left(kLongestName);
    trailer.replace(kNameAt, name.size(), name);
    return deviceMode.bytes() + trailer;
}

PrinterSetting PrinterSetting::of(const QPrinter& printer, const QString& printerName)
{
    // Margins are kept in hundredths of a millimetre: 5 mm is stored as 500, and `applyTo` divides
    // by 100 again.
    const QMarginsF sides = printer.pageLayout().margins(QPageLayout::Millimeter) * 100;
    return {.printerName = printerName,
            .margins = QMargins(roundHalfEven(sides.left()), roundHalfEven(sides.top()),
                                roundHalfEven(sides.right()), roundHalfEven(sides.bottom())),
            .deviceMode = DeviceMode::of(printer, printerName)};
}

void PrinterSetting::applyTo(QPrinter& printer) const
{
    deviceMode.applyTo(printer);
    // Must follow the device record, since the paper it sets decides the smallest margins and the
    // room they are checked against.
    setPrinterMargins(printer, QMarginsF(margins) / 100);
}

std::optional<QString> PrinterSetting::printerAmong(const QStringList& installed) const
{
    // A full match comes first, whatever the case and outer spaces, and gives the installed
    // spelling. Failing that, the last installed printer wins whose name begins like the device
    // name and contains the stored name or is contained in it.
    for (const QString& name : installed)
        if (isSameName(name, printerName))
            return name;
    // A redirected printer's name gets a new ending in every remote session.
    for (auto name = installed.rbegin(); name != installed.rend(); ++name)
        if (isSameName(name->trimmed().left(kComparedDeviceName),
                       deviceMode.deviceName().left(kComparedDeviceName)) &&
            (name->contains(printerName, Qt::CaseInsensitive) ||
             printerName.contains(name->trimmed(), Qt::CaseInsensitive)))
            return *name;
    return {};
}

void setPrinterMargins(QPrinter& printer, const QMarginsF& margins)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    // Each side is raised to what the printer can manage: 2 mm where it needs 4 becomes 4.
    const QMarginsF wanted(std::max(margins.left(), least.left()), std::max(margins.top(), least.top()),
                           std::max(margins.right(), least.right()),
                           std::max(margins.bottom(), least.bottom()));
    // Margins that leave no paper to print on are ignored.
    if (!layout.fullRect().marginsRemoved(wanted).isEmpty())
        printer.setPageMargins(wanted, QPageLayout::Millimeter);
}

} // namespace orvand
