#pragma once
// zlib streams (RFC 1950) in memory, for annotation data and the pack archive.

#include <QByteArray>
#include <QByteArrayView>

namespace orvand {

enum class CompressionLevel { None = 0, Fastest = 1, Default = -1, Maximum = 9 };

constexpr qsizetype defaultInflateLimit = qsizetype(512) << 20;

QByteArray CompressStream(QByteArrayView source, CompressionLevel level = CompressionLevel::Maximum);

/// Inflates one stream and ignores what follows it; an empty source gives an empty result.
/// Throws when the stream is damaged, cut short or larger than `limit`.
QByteArray DecompressStream(QByteArrayView source, qsizetype limit = defaultInflateLimit);

} // namespace orvand
