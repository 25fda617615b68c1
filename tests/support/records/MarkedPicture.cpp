/*
 * Fills a small picture from a random generator seeded with token and version, so that the same
 * pair gives the same pixels again.
 */
#include "support/records/MarkedPicture.h"

#include <QRandomGenerator>

namespace orvand {

QImage markedPicture(int token, int version)
{
    const quint32 seed[] = {static_cast<quint32>(token), static_cast<quint32>(version)};
    QRandomGenerator random(seed);
    QImage picture(96, 64, QImage::Format_RGB32);
    auto* pixels = reinterpret_cast<QRgb*>(picture.bits());
    // Rows of 96 four-byte pixels have no padding, so one run covers them all; the mask makes each
    // pixel opaque.
    std::generate_n(pixels, picture.width() * picture.height(),
                    [&] { return random.generate() | 0xFF000000; });
    return picture;
}

} // namespace orvand
