#pragma once
// Truevision TGA: reads 1, 8, 16, 24 and 32 bits, plain or run-length coded; writes 8 and 24 bits.

#include <QByteArray>
#include <QImage>

namespace orvand {

/// Failures throw EGraphicFormat.
struct TTGAFile {
    static QImage LoadFromStream(const QByteArray& bytes);
    static QByteArray SaveToStream(const QImage& picture);
};

} // namespace orvand
