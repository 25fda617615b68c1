/*
 * Packs in one step into a buffer of zlib's worst-case size, but unpacks chunk by chunk, because a
 * zlib stream does not tell its unpacked size. Errors from zlib leave both functions as Error.
 */
#include "platform/compression/Zlib.h"

#include "platform/Error.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace orvand {

QByteArray CompressStream(QByteArrayView source, CompressionLevel level)
{
    uLongf size = compressBound(source.size());
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    // On success compress2() replaces the bound in `size` with the length it used.
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                 reinterpret_cast<const Bytef*>(source.data()), source.size(), int(level));
    if (result != Z_OK)
        throw Error(QString("zlib: %1").arg(zError(result)));
    packed.truncate(qsizetype(size));
    return packed;
}

QByteArray DecompressStream(QByteArrayView source, qsizetype limit)
{
    if (source.isEmpty())
        return {};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw Error(QString("zlib: %1").arg(zError(Z_MEM_ERROR)));
    const auto release = qScopeGuard([&] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<const Bytef*>(source.data());
    stream.avail_in = uInt(std::min<qsizetype>(source.size(), std::numeric_limits<uInt>::max()));

    QByteArray plain;
    std::vector<char> chunk(256 * 1024);
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        // When a stream is cut short, the input runs out and a later pass can make no progress;
        // inflate() then returns Z_BUF_ERROR, which ends in the exception.
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw Error("Komprimerade data är skadade eller ofullständiga.");
        plain.append(chunk.data(), qsizetype(chunk.size() - stream.avail_out));
        // Checked after each chunk, so the result grows at most 256 KiB past the limit before this
        // stops it; exactly `limit` bytes are accepted.
        if (plain.size() > limit)
            throw Error("Komprimerade data är större än väntat.");
    }
    return plain;
}

} // namespace orvand
