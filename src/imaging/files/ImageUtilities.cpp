/*
 * Answers small questions about file names, texts, pictures and colours, with no state beyond two
 * constant lists built on first use.
 */
#include "imaging/files/ImageUtilities.h"

#include "core/util/Formats.h"
#include "imaging/codecs/PictureFormats.h"
#include "imaging/pixels/PixelTypes.h"

#include <QFileInfo>

namespace orvand {

bool IsImageFile(const QString& fileName)
{
    return hasPictureUse(fileName, PictureUse::Archive);
}

bool IsBitmapBlack(const QImage& picture)
{
    // The mask leaves alpha out of the test. A picture without rows counts as black.
    const QImage input = to24Bit(picture);
    for (int y = 0; y < input.height(); ++y) {
        const QRgb* row = pixelRow(input, y);
        if (std::any_of(row, row + input.width(), [](QRgb pixel) { return pixel & RGB_MASK; }))
            return false;
    }
    return true;
}

bool IsPlainName(const QString& text)
{
    static const QStringList fileSigns = [] {
        QStringList signs{":", "\\", "/"};
        for (const QString& extension : pictureExtensions(PictureUse::BesideThumbnail))
            signs.append('.' + extension);
        return signs;
    }();
    // The length is taken without surrounding blanks. A sign counts wherever it stands, not just
    // at the end, so "Room 12: north" is refused for its colon.
    return text.trimmed().size() >= 11 &&
           std::ranges::none_of(fileSigns, [&](const QString& sign) { return text.contains(sign); });
}

bool IsNumeric(const QString& text)
{
    // This does not promise a number that can be parsed: "1.2.3" and "." pass too.
    return !text.isEmpty() &&
           std::ranges::all_of(text, [](QChar c) { return (c >= '0' && c <= '9') || c == '.'; });
}

quint32 ContrastColor(quint32 background)
{
    constexpr quint32 kSilver = 0xC0C0C0;
    static const QList<quint32> standard{0x000000, 0x000080, 0x0000FF, 0x008000, 0x008080,
                                         0x00FF00, 0x00FFFF, 0x800000, 0x800080, 0x808000,
                                         0x808080, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    if (standard.contains(background))
        return kSilver;
    if (background == kSilver)
        return 0x808080;
    // The plain average ignores the order of the channels, so stored colours need no swapping.
    // Whole-number division puts the limit at a channel sum of 302, which still gives white; 303
    // gives black.
    return (qRed(background) + qGreen(background) + qBlue(background)) / 3 <= 100 ? 0xFFFFFF : 0x000000;
}

QColor ContrastColor(const QColor& background)
{
    return colorFromStored(ContrastColor(static_cast<quint32>(storedColor(background))));
}

} // namespace orvand
