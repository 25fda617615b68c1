/*
 * Translates between JPEG 2000 components, which may differ in size, depth and sign, and pictures
 * with 8 bits per channel. Loading first checks the components, then samples them pixel by pixel
 * into grey or colour. Saving splits the picture into one full-size plane per channel and turns
 * the quality into a compression rate.
 */
#include "imaging/codecs/Jpeg2000Bitmap.h"

#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Rows.h"
#include "platform/jpeg2000/Jpeg2000.h"

namespace orvand {

namespace {

constexpr char kDecodingFailed[] = "JPEG 2000 image decoding failed";

// levelAt relies on these checks: it divides by dx and dy, indexes samples without a test of its
// own, and shifts by the precision, which up to 32 stays well within 64 bits.
bool isUsable(const jpeg2000::Component& component)
{
    return component.width > 0 && component.height > 0 && component.dx > 0 && component.dy > 0 &&
           component.precision > 0 && component.precision <= 32 &&
           std::ssize(component.samples) >= qint64{component.width} * component.height;
}

jpeg2000::Picture decodeComponents(const QByteArray& bytes)
{
    if (!jpeg2000::detect(bytes))
        throw EJpeg2000Error("Unknown JPEG 2000 file type");
    try {
        jpeg2000::Picture decoded = jpeg2000::decode(bytes);
        if (!decoded.components.empty() && std::ranges::all_of(decoded.components, isUsable))
            return decoded;
    } catch (const Error&) {
        // Reported below, like every other failure.
    }
    throw EJpeg2000Error(kDecodingFailed);
}

/// The sample that covers a pixel, scaled to 0..255.
int levelAt(const jpeg2000::Component& component, int x, int y)
{
    // A component may be coarser than the picture: with dx 2, pixels 4 and 5 both read column 2.
    // The minimum keeps the last pixels inside the component when its size does not divide evenly.
    const qsizetype row = std::min(y / component.dy, component.height - 1);
    qint64 sample =
        component.samples[row * component.width + std::min(x / component.dx, component.width - 1)];
    // Moves signed samples to start at zero: at 8 bits, -128 becomes 0 and 127 becomes 255.
    if (component.isSigned)
        sample += qint64{1} << (component.precision - 1);
    // At 12 bits, 4095 becomes 255 and 2048 becomes 127, as the division drops the fraction.
    if (component.precision != 8)
        sample = sample * 255 / ((qint64{1} << component.precision) - 1);
    return static_cast<int>(std::clamp<qint64>(sample, 0, 255));
}

// Serves the component counts other than three and four, and reads just the first component.
QImage greyPicture(const jpeg2000::Picture& decoded)
{
    QImage picture = newPicture(decoded.width, decoded.height, QImage::Format_Indexed8);
    picture.setColorTable(greyPalette());
    for (int y = 0; y < decoded.height; ++y) {
        uchar* out = picture.scanLine(y);
        for (int x = 0; x < decoded.width; ++x)
            out[x] = static_cast<uchar>(levelAt(decoded.components[0], x, y));
    }
    return picture;
}

QRgb fromYCbCr(int y, int cb, int cr)
{
    // 128 is the neutral chroma value, so with cb and cr at 128 the result is a grey of level y.
    cb -= 128;
    cr -= 128;
    return roundedRgb(y + 1.402 * cr, y - 0.34414 * cb - 0.71414 * cr, y + 1.772 * cb);
}

// Gives the ratio of samples to the wanted size in bytes. For 1000 by 1000 pixels, three
// components and quality 80, the distance is 35, the share 100/1225 and the target about 245,700
// bytes, so the rate is about 12.2. The clamp keeps the distance at 15 or more, so the division is
// defined.
float rateFor(int quality, const QImage& picture, int components)
{
    const double samples = static_cast<double>(picture.width()) * picture.height() * components;
    const int distance = 115 - std::clamp(quality, 1, 100);
    const float share = 100.0F / static_cast<float>(distance * distance);
    const auto targetSize = static_cast<float>(samples * share + 550 + 142 * (components - 1));
    return static_cast<float>(samples / targetSize);
}

} // namespace

QImage TJpeg2000Bitmap::LoadFromStream(const QByteArray& bytes)
{
    jpeg2000::Picture decoded = decodeComponents(bytes);
    std::vector<jpeg2000::Component>& parts = decoded.components;
    if (parts.size() != 3 && parts.size() != 4)
        return greyPicture(decoded);

    const bool hasAlpha = parts.size() == 4;
    // Moves opacity behind the colours without changing their order, so that index 3 below is the
    // alpha channel wherever the file stored it.
    std::ranges::stable_partition(parts, [](const jpeg2000::Component& part) { return !part.isOpacity; });
    const bool isYcc = decoded.colourSpace == jpeg2000::ColourSpace::Ycc;
    const QImage::Format format = hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return buildRows({decoded.width, decoded.height}, format, {}, [&](int y, QRgb* out) {
        for (int x = 0; x < decoded.width; ++x) {
            const auto level = [&](int index) { return levelAt(parts[index], x, y); };
            const QRgb pixel = (isYcc ? fromYCbCr : qRgb)(level(0), level(1), level(2));
            out[x] = hasAlpha ? qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), level(3)) : pixel;
        }
    });
}

QByteArray TJpeg2000Bitmap::SaveToStream(const QImage& picture) const
{
    if (picture.isNull())
        throw EJpeg2000Error("Failed to create JPEG 2000 image struct for saving");
    const QImage input = to24Or32Bit(picture);
    const int count = input.hasAlphaChannel() ? 4 : 3;
    const std::array<int (*)(QRgb), 4> channels{qRed, qGreen, qBlue, qAlpha};

    jpeg2000::Picture raw{input.width(), input.height(), jpeg2000::ColourSpace::Rgb};
    for (int index = 0; index < count; ++index) {
        jpeg2000::Component part{.width = input.width(), .height = input.height(), .isOpacity = index == 3};
        part.samples.resize(qsizetype{part.width} * part.height);
        auto out = part.samples.begin();
        // out carries on from row to row, so the plane is filled without gaps even if the
        // picture's rows are padded.
        for (int y = 0; y < part.height; ++y)
            out = std::transform(pixelRow(input, y), pixelRow(input, y) + part.width, out, channels[index]);
        raw.components.push_back(std::move(part));
    }
    try {
        return jpeg2000::encode(
            raw, {.container = jpeg2000::Container::Jp2,
                  .rate = LosslessCompression ? 0 : rateFor(CompressionQuality, input, count)});
    } catch (const Error&) {
        throw EJpeg2000Error("JPEG 2000 image encoding failed");
    }
}

} // namespace orvand
