/*
 * Mottles a painted picture: noise is made at a coarse size, enlarged smoothly and blended into
 * the picture's bytes, regardless of the painter's transform.
 */
#include "host/demo/film/Grain.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>

namespace orvand {

namespace {

/// Levels around the middle grey.
QImage makeNoise(QSize size, int strength, unsigned seed)
{
    QImage noise(size, QImage::Format_Grayscale8);
    std::minstd_rand random(seed);
    // A strength of 11 gives levels from 117 to 139; above 127 they would no longer fit a byte.
    std::generate_n(noise.bits(), noise.sizeInBytes(),
                    [&] { return uchar(128 - strength + unsigned(random()) % (2 * strength + 1)); });
    return noise.convertToFormat(QImage::Format_RGB32);
}

/// The overlay blend, which leaves black, white and so the alpha bytes alone. QPainter's own is
/// many times slower.
void overlay(uchar* __restrict picture, const uchar* __restrict noise, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        // The room is the distance to the nearer end of the scale, so the sum cannot overflow: a
        // level of 200 has 55, and noise of 139 lifts it by 5.
        const short room = std::min<uchar>(picture[i], 255 - picture[i]);
        picture[i] += short(room * (noise[i] - 128) + 64) >> 7;
    }
}

} // namespace

void addGrain(QPainter& painter, double grain, int strength, unsigned seed)
{
    QImage& picture = *static_cast<QImage*>(painter.device());
    // The grain size enters the seed, so grains of different sizes get different patterns.
    const QImage noise = makeNoise(picture.size() / grain, strength, seed * 7919 + unsigned(grain * 100));
    QImage enlarged(picture.size(), QImage::Format_RGB32);
    QPainter enlarger(&enlarged);
    enlarger.setCompositionMode(QPainter::CompositionMode_Source);
    enlarger.setRenderHint(QPainter::SmoothPixmapTransform);
    enlarger.drawImage(enlarged.rect(), noise);
    enlarger.end();
    overlay(picture.bits(), enlarged.constBits(), picture.sizeInBytes());
}

} // namespace orvand
