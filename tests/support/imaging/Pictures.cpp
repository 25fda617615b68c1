/*
 * Builds small pictures from a function of the pixel position, and turns pictures into numbers or
 * text that tests can compare. The generators share pictureOf(), so their results have one format.
 */
#include "support/imaging/Pictures.h"

#include "support/platform/Testing.h"

#include <QRandomGenerator>

// GoogleTest finds this through the argument's namespace, so it has to stay in the global one,
// where QImage is.
void PrintTo(const QImage& picture, std::ostream* out)
{
    *out << picture.width() << " x " << picture.height() << ", format " << picture.format() << std::hex;
    // At 5 pixels wide, index 7 is x 2, y 1.
    for (int index = 0; index < std::min(24, picture.width() * picture.height()); ++index)
        *out << ' ' << picture.pixel(index % picture.width(), index / picture.width());
    *out << std::dec;
}

namespace orvand {

namespace {

QImage pictureOf(int width, int height, const std::function<QRgb(int x, int y)>& pixel)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // noisyPicture() draws its colours in this order; another order would give another picture.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, pixel(x, y));
    }
    return picture;
}

} // namespace

QImage flatPicture(int width, int height, QRgb colour)
{
    return pictureOf(width, height, [=](int, int) { return colour; });
}

QImage noisyPicture(int width, int height)
{
    QRandomGenerator random(7);
    return pictureOf(width, height, [&](int, int) { return random.generate(); });
}

QImage gradientPicture(int width, int height)
{
    return pictureOf(width, height, [=](int x, int y) {
        // In a 4 by 4 picture, (2, 1) gives red 127, green 63 and blue 255 - 95 = 160.
        return qRgb(255 * x / width, 255 * y / height, 255 - 255 * (x + y) / (width + height));
    });
}

QImage greyLevels(int width, const QList<int>& levels)
{
    // The number of levels sets the height, and an incomplete last row is dropped. The factor
    // copies a level from 0 to 255 into all three channels: 0x80 becomes 0x808080.
    return pictureOf(width, levels.size() / width,
                     [&](int x, int y) { return 0x010101U * levels[y * width + x]; });
}

QList<int> levelsOf(const QImage& picture)
{
    QList<int> levels;
    for (int index = 0; index < picture.width() * picture.height(); ++index)
        levels.append(qRed(picture.pixel(index % picture.width(), index / picture.width())));
    return levels;
}

int largestDifference(const QImage& a, const QImage& b)
{
    // Two bytes differ by 255 at most, so 256 exceeds any real difference.
    if (a.size() != b.size())
        return 256;
    // With one layout for both, a byte index means the same channel of the same pixel in each.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (qsizetype byte = 0; byte < first.sizeInBytes(); ++byte)
        largest = std::max(largest, std::abs(first.constBits()[byte] - second.constBits()[byte]));
    return largest;
}

QImage readWithImageMagick(const QString& fileName)
{
    // PPM cannot carry an orientation, so it is applied to the pixels first.
    return QImage::fromData(runTool("convert", {fileName, "-auto-orient", "-depth", "8", "ppm:-"}), "ppm");
}

} // namespace orvand
