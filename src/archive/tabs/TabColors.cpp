/*
 * Keeps the tabs' background colours in the settings as text. keyOf decides which tabs share an
 * entry, and the two conversions translate between that text and QColor. A tab without a chosen
 * colour gives an invalid QColor, which callers must be ready for.
 */
#include "archive/tabs/TabColors.h"

#include "core/settings/Settings.h"
#include "core/util/Formats.h"

namespace orvand {
namespace {

const QString kSection = "TabsheetBKGColor";
const QString kDefaultKey = "DefaultColor";
constexpr int kXrayTab = 3;
constexpr qint32 kButtonFace = qint32(0xFF00000F);

struct NamedColor {
    const char* name;
    qint32 stored;
};

// The lowest byte is red and the third is blue, as clRed and clBlue show; this is the reverse of
// the usual RGB notation.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},     {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080},     {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},    {"clWhite", 0xFFFFFF},
    {"clCream", 0xF0FBFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clMedGray", 0xA4A0A0},
    {"clBtnFace", kButtonFace}};

/// Each grouping has a colour of its own, and so has the X-ray tab; the other tabs share one.
QString keyOf(const ArchiveTab& tab, int index)
{
    // The index is compared for archive tabs alone, since a tab of another kind may stand at the
    // same index.
    const bool own = tab.kind == TabKind::Grouping || (tab.kind == TabKind::Archive && index == kXrayTab);
    return own ? QString::number(tab.groupingId) : kDefaultKey;
}

} // namespace

QColor StringToColor(const QString& text)
{
    // Starts with the text as a number; a matching name then replaces the result. Text that is
    // neither gives an invalid colour, as does the button face.
    std::optional<qint32> stored = parseInt(text);
    for (const NamedColor& named : kNamedColors)
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            stored = named.stored;
    return stored && *stored != kButtonFace ? colorFromStored(*stored) : QColor();
}

QString ColorToString(const QColor& color)
{
    const qint32 stored = color.isValid() ? storedColor(color) : kButtonFace;
    // A name is preferred to a number: 0x800000 becomes "clNavy", while 0x123456, which has no
    // name, becomes "$00123456".
    for (const NamedColor& named : kNamedColors)
        if (named.stored == stored)
            return named.name;
    return '$' + QString::number(stored, 16).toUpper().rightJustified(8, '0');
}

QColor tabColor(const ArchiveTab& tab, int index)
{
    return StringToColor(ReadSetting(kSection, keyOf(tab, index)));
}

void setTabColor(const ArchiveTab& tab, int index, const QColor& color)
{
    WriteSetting(kSection, keyOf(tab, index),
                 tab.isDicom() ? QString::number(storedColor(color)) : ColorToString(color));
}

} // namespace orvand
