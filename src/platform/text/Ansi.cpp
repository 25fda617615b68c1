#include "platform/text/Ansi.h"

#include <string_view>

namespace orvand {

namespace {
// Bytes 0x80 to 0x9F, the only ones that differ from Latin-1. The five unassigned bytes map to
// themselves, so that any file survives being read and written back.
constexpr std::u16string_view highBlock = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr char16_t highStart = 0x80;
constexpr char16_t highEnd = 0xA0;
static_assert(highBlock.size() == highEnd - highStart);
} // namespace

QString fromAnsi(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (c.unicode() >= highStart && c.unicode() < highEnd)
            c = highBlock[c.unicode() - highStart];
    }
    return text;
}

QByteArray toAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < highStart || (code >= highEnd && code <= 0xFF))
            bytes += static_cast<char>(code);
        else if (const auto at = highBlock.find(code); at != highBlock.npos)
            bytes += static_cast<char>(highStart + at);
        else
            bytes += '?';
    }
    return bytes;
}

} // namespace orvand
