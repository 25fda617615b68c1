/*
 * Turns a list of entries into the bytes of an archive and back, and packs or unpacks the content
 * of a single entry. Entry data comes first, then the registry, then the trailer; reading starts
 * at the trailer, because it tells where the data ends. buildPackArchive must write the fields in
 * the order and width in which parsePackArchive and readEntry take them. The checksum covers data
 * and registry but not the trailer's own numbers, which are therefore checked one by one.
 */
#include "imaging/pack/PackFormat.h"

#include "imaging/codecs/ByteCursor.h"
#include "platform/compression/Crc32.h"
#include "platform/compression/Zlib.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"

#include <QRegularExpression>

#include <limits>

namespace orvand {

namespace {

constexpr int kTrailerSize = 36;
// Two texts of 1 + 255 bytes, four 4-byte numbers and four single bytes: 512 + 16 + 4.
constexpr int kRecordSize = 532;
constexpr int kLongestText = 255;
constexpr int kMostEntries = 100000;
constexpr char kBadRegistry[] = "Unable to read archive file list";

QByteArray compressed(const QByteArray& bytes, TFileCompressionLevel level)
{
    // Indexed by the enum's number, so the order here must follow TFileCompressionLevel.
    constexpr CompressionLevel levels[] = {CompressionLevel::None, CompressionLevel::Fastest,
                                           CompressionLevel::Default, CompressionLevel::Maximum};
    return CompressStream(bytes, levels[static_cast<int>(level)]);
}

/// Nothing unless the stream gives exactly `size` bytes.
std::optional<QByteArray> inflated(QByteArrayView stream, qsizetype size)
{
    try {
        if (QByteArray bytes = DecompressStream(stream, size); bytes.size() == size)
            return bytes;
    } catch (const Error&) {
        // The caller knows which part of the archive to blame.
    }
    return std::nullopt;
}

// The format's sizes and offsets are signed 32-bit numbers, so more than 2147483647 bytes is
// refused instead of cut off.
qint32 storableSize(qsizetype size)
{
    if (size > std::numeric_limits<qint32>::max())
        throw Error("Filen är för stor för ett arkiv");
    return static_cast<qint32>(size);
}

QString readText(ByteCursor& in)
{
    const int length = in.byte();
    return fromAnsi({in.take(kLongestText), length});
}

void appendText(QByteArray& bytes, const QString& text)
{
    // Cut after the conversion, because the length byte counts ANSI bytes and not QString
    // characters.
    const QByteArray ansi = toAnsi(text).left(kLongestText);
    appendAs<quint8>(bytes, ansi.size());
    bytes += ansi.leftJustified(kLongestText, '\0');
}

PackEntry readEntry(ByteCursor& in, QByteArrayView data)
{
    // Braces guarantee evaluation from left to right, so the reads follow the order of the fields.
    TPackFileRec record{readText(in), readText(in), in.integer(), in.integer(), in.integer()};
    record.CRC = static_cast<quint32>(in.integer());
    const int status = in.byte();
    record.Status = static_cast<TFileStatus>(status);
    record.CompressionLevel = static_cast<TFileCompressionLevel>(in.byte());
    in.word();
    // The sum is taken in 64 bits; in 32 bits two large values could wrap round and pass.
    in.require(status <= 1 && record.osize >= 0 && record.csize >= 0 && record.start >= 0 &&
               qint64{record.start} + record.csize <= data.size());
    return {record, data.sliced(record.start, record.csize).toByteArray()};
}

} // namespace

QList<PackEntry> parsePackArchive(const QByteArray& bytes)
{
    const QByteArrayView whole = bytes;
    // A file shorter than the trailer gives an empty body, and the size test below throws before a
    // number is read.
    const QByteArrayView body = whole.first(std::max<qsizetype>(0, whole.size() - kTrailerSize));
    ByteCursor trailer(whole.sliced(body.size()), kBadRegistry);
    if (whole.size() < kTrailerSize || static_cast<quint32>(trailer.integer()) != crc32Of(body))
        throw Error("The archive file appears to be corrupted");

    const qint64 count = trailer.integer();
    trailer.take(8); // the version and the registry's size; the registry runs up to the trailer
    const qint64 dataSize = trailer.integer();
    const bool isCompressed = trailer.byte() != 0;
    trailer.require(count >= 0 && count <= kMostEntries && dataSize >= 0 && dataSize <= body.size());
    const QByteArrayView stored = body.sliced(dataSize);
    const auto registry = isCompressed ? inflated(stored, count * kRecordSize) : stored.toByteArray();
    trailer.require(registry.has_value());

    ByteCursor records(*registry, kBadRegistry);
    QList<PackEntry> entries;
    qint64 claimed = 0;
    while (entries.size() < count) {
        entries.append(readEntry(records, body.first(dataSize)));
        // Entries that overlap could make a small file fill the memory.
        claimed += entries.last().data.size();
        records.require(claimed <= dataSize);
    }
    return entries;
}

QByteArray buildPackArchive(const QList<PackEntry>& entries, TFileCompressionLevel level)
{
    QByteArray bytes;
    QByteArray registry;
    for (const auto& [record, data] : entries) {
        appendText(registry, record.name);
        appendText(registry, record.path);
        // The size of `bytes` before the data is appended is the entry's start: entries of 10 and
        // 20 bytes start at 0 and 10.
        appendAs<quint32>(registry, record.osize, data.size(), bytes.size(), record.CRC);
        appendAs<quint8>(registry, record.Status, record.CompressionLevel, 0, 0);
        bytes += data;
    }
    // Each start and size written above is at most this total, so one check covers them all.
    const qint32 dataSize = storableSize(bytes.size());
    bytes += compressed(registry, level);

    QByteArray trailer;
    appendAs<quint32>(trailer, crc32Of(bytes), entries.size(), 1, bytes.size() - dataSize, dataSize);
    appendAs<quint8>(trailer, true);
    return bytes + trailer.leftJustified(kTrailerSize, '\0');
}

void packContent(PackEntry& entry, const QByteArray& content, TFileCompressionLevel level)
{
    entry.record.osize = storableSize(content.size());
    const QByteArray stream = compressed(content, level);
    // On a tie the plain bytes win. Content of 1000 bytes with a stream of 1008 is stored with
    // osize and csize both 1000.
    const bool smaller = stream.size() < content.size();
    entry.data = smaller ? stream : content;
    entry.record.csize = storableSize(entry.data.size());
    entry.record.CRC = crc32Of(content);
    entry.record.Status = smaller ? TFileStatus::fsCompressed : TFileStatus::fsStored;
    entry.record.CompressionLevel = smaller ? level : TFileCompressionLevel::fcNone;
}

QByteArray unpackContent(const PackEntry& entry, int index)
{
    // Stored data skips inflation, so the size comparison below is what catches a csize that
    // differs from osize.
    const auto content =
        entry.record.Status == TFileStatus::fsStored ? entry.data : inflated(entry.data, entry.record.osize);
    if (!content || content->size() != entry.record.osize)
        throw Error(QString("File (%1) is corrupt").arg(index));
    return *content;
}

QString extractedName(const TPackFileRec& record)
{
    return safePathComponent(record.name.section(QRegularExpression(R"([/\\])"), -1));
}

} // namespace orvand
