#include "platform/dicom/CodeExtensions.h"

#include <QRegularExpression>

#include <dcmtk/ofstd/ofchrenc.h>

#include <cstring>

namespace orvand::toolkit {
namespace {

/// How the bytes of a code element become those of the encoding that the C library converts.
enum class Form {
    Plain,
    /// Half-width katakana: each byte after the single shift of EUC-JP.
    Katakana,
    /// Each byte with its high bit set.
    Kanji,
    /// As kanji, after the single shift of EUC-JP's third set.
    SupplementaryKanji,
};

struct CodeElement {
    /// The registration number of the defined term "ISO 2022 IR n".
    int registration;
    /// What follows ESC to call the element.
    const char* escape;
    /// Called into G1, the bytes with the high bit set; otherwise into G0.
    bool upper;
    int width;
    const char* encoding;
    Form form = Form::Plain;
};

// JIS X 0201's Roman half differs from ASCII only in the yen sign and the overline, which no name
// in these sets is written with; read as ASCII, its backslash still parts the values.
constexpr CodeElement kElements[] = {
    {6, "(B", false, 1, "ASCII"},
    {13, "(J", false, 1, "ASCII"},
    {13, ")I", true, 1, "EUC-JP", Form::Katakana},
    {87, "$B", false, 2, "EUC-JP", Form::Kanji},
    {159, "$(D", false, 2, "EUC-JP", Form::SupplementaryKanji},
    {149, "$)C", true, 2, "EUC-KR"},
    {58, "$)A", true, 2, "GB2312"},
    {100, "-A", true, 1, "ISO-8859-1"},
    {101, "-B", true, 1, "ISO-8859-2"},
    {109, "-C", true, 1, "ISO-8859-3"},
    {110, "-D", true, 1, "ISO-8859-4"},
    {144, "-L", true, 1, "ISO-8859-5"},
    {127, "-G", true, 1, "ISO-8859-6"},
    {126, "-F", true, 1, "ISO-8859-7"},
    {138, "-H", true, 1, "ISO-8859-8"},
    {148, "-M", true, 1, "ISO-8859-9"},
    {166, "-T", true, 1, "TIS-620"},
};
constexpr const CodeElement* kAscii = &kElements[0];

struct Sets {
    const CodeElement* g0 = kAscii;
    const CodeElement* g1 = nullptr;
};

/// The registration number of a defined term, also of value 1's form without code extensions.
std::optional<int> registrationOf(const QString& term)
{
    static const QRegularExpression pattern(R"(^ISO(?: 2022 |_)IR (\d+)$)");
    const QRegularExpressionMatch match = pattern.match(term.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    if (std::ranges::none_of(kElements, [&](const CodeElement& e) { return e.registration == number; }))
        return std::nullopt;
    return number;
}

/// The sets in use at the start of each value, component group and line: those of value 1.
std::optional<Sets> initialSets(const QStringList& declared)
{
    Sets sets;
    for (qsizetype index = 0; index < declared.size(); ++index) {
        if (index == 0 && declared[0].trimmed().isEmpty())
            continue;
        const std::optional<int> number = registrationOf(declared[index]);
        if (!number)
            return std::nullopt;
        for (const CodeElement& element : kElements)
            if (index == 0 && element.registration == *number)
                (element.upper ? sets.g1 : sets.g0) = &element;
    }
    return sets;
}

const CodeElement* calledAt(const QByteArray& bytes, qsizetype at)
{
    for (const CodeElement& element : kElements)
        if (bytes.mid(at, qsizetype(std::strlen(element.escape))) == element.escape)
            return &element;
    return nullptr;
}

/// Past an escape sequence of sets that no value of (0008,0005) may name.
qsizetype pastUnknownEscape(const QByteArray& bytes, qsizetype at)
{
    while (at < bytes.size() && uchar(bytes[at]) >= 0x20 && uchar(bytes[at]) <= 0x2F)
        ++at;
    return std::min(at + 1, bytes.size());
}

QByteArray encoded(const CodeElement& element, QByteArrayView character)
{
    QByteArray out;
    switch (element.form) {
    case Form::Plain:
        return character.toByteArray();
    case Form::Katakana:
        out += '\x8E';
        out += character.toByteArray();
        return out;
    case Form::SupplementaryKanji:
        out += '\x8F';
        [[fallthrough]];
    case Form::Kanji:
        for (const char byte : character)
            out += char(uchar(byte) | 0x80);
        return out;
    }
    return out;
}

struct Run {
    const char* encoding;
    QByteArray bytes;
};

QString converted(const Run& run)
{
    OFCharacterEncoding converter;
    OFString utf8;
    if (converter.selectEncoding(run.encoding, "UTF-8").bad() ||
        converter.convertString(run.bytes.constData(), size_t(run.bytes.size()), utf8).bad())
        return QString(QChar::ReplacementCharacter);
    return QString::fromUtf8(utf8.c_str(), qsizetype(utf8.length()));
}

/// Where the sets of value 1 are in use again.
bool isDelimiter(char c)
{
    return std::strchr("\r\n\f\t\\^=", c) != nullptr;
}

} // namespace

std::optional<QString> decodeCodeExtensions(const QStringList& declared, const QByteArray& bytes)
{
    const std::optional<Sets> initial = initialSets(declared);
    if (!initial)
        return std::nullopt;

    Sets sets = *initial;
    QList<Run> runs;
    // Every encoding here holds ASCII as it is, so ASCII joins whichever run is open.
    const auto put = [&](const char* encoding, const QByteArray& encodedBytes) {
        if (!encoding)
            encoding = runs.isEmpty() ? kAscii->encoding : runs.back().encoding;
        if (runs.isEmpty() || std::strcmp(runs.back().encoding, encoding) != 0)
            runs.append(Run{encoding, {}});
        runs.back().bytes += encodedBytes;
    };
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar c = uchar(bytes[at]);
        if (c == 0x1B) {
            if (const CodeElement* element = calledAt(bytes, at + 1)) {
                (element->upper ? sets.g1 : sets.g0) = element;
                at += 1 + qsizetype(std::strlen(element->escape));
            } else {
                at = pastUnknownEscape(bytes, at + 1);
            }
            continue;
        }
        // Spaces and controls stand between kanji too; a line, value or name part starts afresh.
        if (c <= 0x20 || c == 0x7F || (c < 0x80 && sets.g0->width == 1)) {
            if (isDelimiter(char(c)))
                sets = *initial;
            put(nullptr, QByteArray(1, char(c)));
            ++at;
            continue;
        }
        const CodeElement* element = c >= 0x80 ? sets.g1 : sets.g0;
        if (!element) {
            // A writer that left out the escape sequence of its Western set.
            put("ISO-8859-1", QByteArray(1, char(c)));
            ++at;
            continue;
        }
        if (at + element->width > bytes.size())
            break;
        put(element->encoding == kAscii->encoding ? nullptr : element->encoding,
            encoded(*element, QByteArrayView(bytes).sliced(at, element->width)));
        at += element->width;
    }

    QString text;
    for (const Run& run : runs)
        text += converted(run);
    return text;
}

} // namespace orvand::toolkit
