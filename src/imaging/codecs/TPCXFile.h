#pragma once
// PCX version 5, run-length coded: 256 colours in one plane, or true colour in three.

#include <QByteArray>
#include <QImage>

namespace orvand {

/// Failures throw EGraphicFormat.
struct TPCXFile {
    static QImage LoadFromStream(const QByteArray& bytes);
    static QByteArray SaveToStream(const QImage& picture);
};

} // namespace orvand
