/*
 * Translates between a QPrinter and a binary little-endian printer record, which is held in its
 * wide form with 16-bit names. Records that are read pass a size check first, and ANSI ones are
 * widened, so the other methods need only one set of offsets. Settings go through `value` and
 * `setValue`, which keep each 16-bit value together with its bit in a shared word of flags. A
 * value whose bit is clear counts as not set, and applying the record then leaves that setting of
 * the printer alone.
 */
#include "output/printing/DeviceMode.h"

#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/text/Ansi.h"

#include <QPrinter>
#include <QtEndian>

#include <algorithm>

namespace orvand {
namespace {

constexpr int kNameLength = 32;
constexpr int kWideSize = 220;
constexpr int kSpecVersion = 0x0401;

// Offsets in the wide record. Those after the device name are kNameLength less in the ANSI record.
constexpr int kSpecVersionAt = 64;
constexpr int kSizeAt = 68;
constexpr int kDriverExtraAt = 70;
constexpr int kFieldsAt = 72;
constexpr int kFormNameAt = 102;

constexpr DeviceMode::Field kOrientation{76, 0x1};
constexpr DeviceMode::Field kPaperSize{78, 0x2};
constexpr DeviceMode::Field kPaperLength{80, 0x4}; // tenths of a millimetre
constexpr DeviceMode::Field kPaperWidth{82, 0x8};
constexpr DeviceMode::Field kCopies{86, 0x100};
constexpr DeviceMode::Field kTray{88, 0x200};
constexpr DeviceMode::Field kResolution{90, 0x400}; // negative values are quality levels
constexpr DeviceMode::Field kColor{92, 0x800};
constexpr DeviceMode::Field kDuplex{94, 0x1000};

// Each list is in the order of its stored codes, which start at 1.
const QList kOrientations{QPageLayout::Portrait, QPageLayout::Landscape};
// The order is part of the stored format: moving an entry or inserting one before others changes
// what existing records mean.
const QList kColorModes{QPrinter::GrayScale, QPrinter::Color};
const QList kDuplexModes{QPrinter::DuplexNone, QPrinter::DuplexLongSide, QPrinter::DuplexShortSide};
const QList kTrays{QPrinter::OnlyOne,     QPrinter::Lower,          QPrinter::Middle,       QPrinter::Manual,
                   QPrinter::Envelope,    QPrinter::EnvelopeManual, QPrinter::Auto,         QPrinter::Tractor,
                   QPrinter::SmallFormat, QPrinter::LargeFormat,    QPrinter::LargeCapacity};

// Code 2 in the duplex list gives index 1, the long side. A missing code, 0 or one past the end
// gives nothing, so the caller keeps the printer's setting.
template <typename Choice>
std::optional<Choice> decoded(const QList<Choice>& choices, std::optional<int> code)
{
    if (!code || *code < 1 || *code > choices.size())
        return {};
    return choices[*code - 1];
}

int wordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

/// `shift` is how much earlier than in the wide record the sizes lie.
void requireWhole(const QByteArray& bytes, int shift)
{
    // The record must reach the end of the form name: 102 + 64 = 166 bytes when wide. The ANSI one
    // has two names of 32 bytes less, which gives 102. The size it states for itself must reach as
    // far, and together with the driver's data it must fit in the bytes at hand.
    const int leastSize = kFormNameAt + 2 * kNameLength - 2 * shift;
    if (bytes.size() < leastSize || wordAt(bytes, kSizeAt - shift) < leastSize ||
        wordAt(bytes, kSizeAt - shift) + wordAt(bytes, kDriverExtraAt - shift) > bytes.size())
        throw Error(TranslateText("Skrivarinställningen är skadad."));
}

QByteArray wideName(const QString& name)
{
    // Longer names are cut at 32 units and shorter ones are filled up with zeros, so the field is
    // 64 bytes whatever the name.
    QByteArray field(2 * kNameLength, '\0');
    qToLittleEndian<quint16>(name.utf16(), std::min<qsizetype>(name.size(), kNameLength), field.data());
    return field;
}

} // namespace

DeviceMode::DeviceMode() : bytes_(kWideSize, '\0')
{
    qToLittleEndian<quint16>(kSpecVersion, bytes_.data() + kSpecVersionAt);
    qToLittleEndian<quint16>(kWideSize, bytes_.data() + kSizeAt);
}

DeviceMode DeviceMode::fromWide(const QByteArray& bytes)
{
    requireWhole(bytes, 0);
    DeviceMode mode;
    mode.bytes_ = bytes;
    return mode;
}

DeviceMode DeviceMode::fromAnsi(const QByteArray& bytes)
{
    requireWhole(bytes, kNameLength);
    const int formNameAt = kFormNameAt - kNameLength;
    const auto widened = [&](int offset) {
        return wideName(orvand::fromAnsi(bytes.mid(offset, kNameLength)));
    };
    // The ANSI form name starts at 70 and ends at 102. Both names double from 32 to 64 bytes, and
    // the bytes between and after them are copied unchanged, driver data included.
    QByteArray wide = widened(0) + bytes.mid(kNameLength, formNameAt - kNameLength) + widened(formNameAt) +
                      bytes.mid(formNameAt + kNameLength);
    // The stated size must grow with the names, 156 becoming 220 for example, or the check in
    // `fromWide` would measure the wrong length.
    qToLittleEndian<quint16>(wordAt(wide, kSizeAt) + 2 * kNameLength, wide.data() + kSizeAt);
    return fromWide(wide);
}

DeviceMode DeviceMode::of(const QPrinter& printer, const QString& deviceName)
{
    DeviceMode mode;
    // Cut to 31 characters so that a zero always ends the name.
    mode.bytes_.replace(0, 2 * kNameLength, wideName(deviceName.left(kNameLength - 1)));
    const QPageSize paper = printer.pageLayout().pageSize();
    const QSizeF millimetres = paper.size(QPageSize::Millimeter);
    // A paper is stored by its code only if that code leads back to the same paper. Others are
    // stored by their measures, 100 x 150 mm as 1000 and 1500.
    if (paper.id() != QPageSize::Custom && QPageSize::id(paper.windowsId()) == paper.id()) {
        mode.setValue(kPaperSize, paper.windowsId());
    } else {
        mode.setValue(kPaperWidth, roundHalfEven(millimetres.width() * 10));
        mode.setValue(kPaperLength, roundHalfEven(millimetres.height() * 10));
    }
    // In these four lines a choice that is not in the list has index -1 and becomes 0, which
    // `setValue` skips, so the field stays unset.
    mode.setValue(kOrientation, int(kOrientations.indexOf(printer.pageLayout().orientation())) + 1);
    mode.setValue(kColor, int(kColorModes.indexOf(printer.colorMode())) + 1);
    mode.setValue(kDuplex, int(kDuplexModes.indexOf(printer.duplex())) + 1);
    mode.setValue(kTray, int(kTrays.indexOf(printer.paperSource())) + 1);
    mode.setValue(kCopies, printer.copyCount());
    mode.setValue(kResolution, printer.resolution());
    return mode;
}

void DeviceMode::applyTo(QPrinter& printer) const
{
    // Measures win over the paper code, but only when both are positive. A missing code becomes 0,
    // which Qt maps to Custom, and the printer keeps its paper.
    const QSizeF custom(value(kPaperWidth).value_or(0) / 10.0, value(kPaperLength).value_or(0) / 10.0);
    const QPageSize::PageSizeId paper = QPageSize::id(value(kPaperSize).value_or(0));
    if (!custom.isEmpty())
        printer.setPageSize(QPageSize(custom, QPageSize::Millimeter));
    else if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));

    if (const auto orientation = decoded(kOrientations, value(kOrientation)))
        printer.setPageOrientation(*orientation);
    if (const auto color = decoded(kColorModes, value(kColor)))
        printer.setColorMode(*color);
    if (const auto duplex = decoded(kDuplexModes, value(kDuplex)))
        printer.setDuplex(*duplex);
    if (const auto tray = decoded(kTrays, value(kTray)))
        printer.setPaperSource(*tray);
    // An empty optional compares less than any number, so this test also guards the dereference.
    // The same goes for the resolution below, where quality levels fail the test as well.
    if (value(kCopies) > 0)
        printer.setCopyCount(*value(kCopies));
    if (value(kResolution) >= 72)
        printer.setResolution(*value(kResolution));
}

QString DeviceMode::deviceName() const
{
    QString name;
    for (int index = 0; index < kNameLength && wordAt(bytes_, 2 * index) != 0; ++index)
        name += QChar(wordAt(bytes_, 2 * index));
    return name;
}

std::optional<int> DeviceMode::value(Field field) const
{
    if (!(qFromLittleEndian<quint32>(bytes_.constData() + kFieldsAt) & field.flag))
        return {};
    // The cast restores the sign: 0xFFFC reads as -4.
    return qint16(wordAt(bytes_, field.offset));
}

void DeviceMode::setValue(Field field, int value)
{
    // Zero and negative values leave both the flag and the old bytes untouched.
    if (value <= 0)
        return;
    char* fields = bytes_.data() + kFieldsAt;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(fields) | field.flag, fields);
    // Limited to the largest signed 16-bit value, since 40000 would otherwise read back as a
    // negative number.
    qToLittleEndian<qint16>(qint16(std::min(value, 0x7FFF)), bytes_.data() + field.offset);
}

} // namespace orvand
