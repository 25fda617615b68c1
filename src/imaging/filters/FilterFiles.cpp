/*
 * Turns single and multipass filters into fixed-layout binary records and back. A file is a
 * four-byte magic, a record of known size and a trailer that decoding ignores. The decoders pull
 * fields from a ByteCursor in the order the encoders append them, so a change on one side needs
 * the same change on the other. The load and save functions only add file access around these.
 */
#include "imaging/filters/FilterFiles.h"

#include "imaging/codecs/ByteCursor.h"
#include "platform/files/Files.h"

namespace orvand {

namespace {

constexpr char kInvalid[] = "Not a valid linear filter file";
constexpr char kLinearMagic[] = "fxlf";
constexpr char kMultiPassMagic[] = "fxmf";
// Two enum bytes, 49 weights, divisor and bias at four bytes each, then the name at two bytes a
// unit: 2 + 196 + 8 + 258 = 464.
constexpr int kLinearSize = 464;
// One type byte, four passes at four bytes, three mode bytes, then the name: 1 + 16 + 3 + 202 =
// 222.
constexpr int kMultiPassSize = 222;
constexpr int kLinearNameUnits = 129;
constexpr int kMultiPassNameUnits = 101;

ByteCursor recordOf(const QByteArray& bytes, const char* magic, int size)
{
    if (!bytes.startsWith(magic) || bytes.size() < 4 + size)
        throw EGraphicEffects(kInvalid);
    return {QByteArrayView(bytes).sliced(4, size), kInvalid};
}

template <typename Enum>
Enum readEnum(ByteCursor& in, Enum last)
{
    const int value = in.byte();
    if (value > static_cast<int>(last))
        throw EGraphicEffects(kInvalid);
    return static_cast<Enum>(value);
}

QString readName(ByteCursor& in)
{
    QString name;
    // Takes all that is left of the record, so the name must be read last. What follows the first
    // null is padding and is cut off.
    while (in.remaining() > 0)
        name += QChar(in.word());
    return name.section(QChar::Null, 0, 0);
}

void appendNameAndTrailer(QByteArray& bytes, const QString& name, int units)
{
    // Cutting to units - 1 keeps room for a closing null even when the name is too long.
    for (const QChar unit : name.left(units - 1).leftJustified(units, QChar::Null))
        appendAs<quint16>(bytes, unit.unicode());
    bytes += QByteArray("Orvand picture filter").leftJustified(36);
}

} // namespace

TGraphicFilter decodeLinearFilter(const QByteArray& bytes)
{
    ByteCursor in = recordOf(bytes, kLinearMagic, kLinearSize);
    // Braced initialisers run left to right, so the type byte is read before the size byte.
    TGraphicFilter filter{readEnum(in, TFilterType::ftMultiPass), readEnum(in, TMatrixSize::mx7)};
    for (qint32& weight : filter.Matrix)
        weight = in.integer();
    filter.Divisor = in.integer();
    filter.Bias = in.integer();
    filter.FilterName = readName(in);
    return filter;
}

QByteArray encodeLinearFilter(const TGraphicFilter& filter)
{
    QByteArray bytes = kLinearMagic;
    appendAs<quint8>(bytes, filter.FilterType, filter.MatrixSize);
    for (const qint32 weight : filter.Matrix)
        appendAs<qint32>(bytes, weight);
    appendAs<qint32>(bytes, filter.Divisor, filter.Bias);
    appendNameAndTrailer(bytes, filter.FilterName, kLinearNameUnits);
    return bytes;
}

TMultiPassFilter decodeMultiPassFilter(const QByteArray& bytes)
{
    ByteCursor in = recordOf(bytes, kMultiPassMagic, kMultiPassSize);
    TMultiPassFilter filter{readEnum(in, TFilterType::ftMultiPass)};
    for (std::optional<int>& pass : filter.Filters) {
        const qint32 stored = in.integer();
        // A stored 17 becomes index 16, while 0 or a number beyond the list becomes kNullFilter.
        pass = stored >= 1 && stored <= BuiltInFilters().size() ? stored - 1 : kNullFilter;
    }
    for (CombineMode& mode : filter.Modes)
        mode = readEnum(in, CombineMode::Average);
    filter.Name = readName(in);
    return filter;
}

QByteArray encodeMultiPassFilter(const TMultiPassFilter& filter)
{
    QByteArray bytes = kMultiPassMagic;
    appendAs<quint8>(bytes, filter.FilterType);
    // An empty pass is written as 32 and so comes back as the null filter's index, which has the
    // same effect.
    for (const std::optional<int>& pass : filter.Filters)
        appendAs<qint32>(bytes, pass.value_or(kNullFilter) + 1);
    for (const CombineMode mode : filter.Modes)
        appendAs<quint8>(bytes, mode);
    appendNameAndTrailer(bytes, filter.Name, kMultiPassNameUnits);
    return bytes;
}

TGraphicFilter LoadLinearFilterFile(const QString& fileName)
{
    return decodeLinearFilter(readFile(fileName));
}

void SaveLinearFilterFile(const QString& fileName, const TGraphicFilter& filter)
{
    replaceFile(fileName, encodeLinearFilter(filter));
}

TMultiPassFilter LoadMultiPassFilterFile(const QString& fileName)
{
    return decodeMultiPassFilter(readFile(fileName));
}

void SaveMultiPassFilterFile(const QString& fileName, const TMultiPassFilter& filter)
{
    replaceFile(fileName, encodeMultiPassFilter(filter));
}

} // namespace orvand
