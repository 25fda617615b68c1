/*
 * Builds a DicomFrame from the stored samples of one frame and the attributes of its item.
 * decodeFrame lets PixelModule check and unpack the pixels, then takes one of three ways: three
 * samples per pixel become RGB, palette indexes are looked up as colours, and the rest stays grey.
 * Colours are final and leave the other fields at their defaults, while a grey frame also carries
 * its slope, tables, window and inversion for later rendering. Missing rescale values, windows and
 * grey tables are tolerated, but a missing palette or an unsupported colour kind throws Error.
 */
#include "platform/dicom/pixels/FrameDecoder.h"

#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/dicom/pixels/PixelModule.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>
#include <bit>

namespace orvand::toolkit {
namespace {

using Samples = PixelModule::Samples;

QImage blankPicture(const PixelModule& module, QImage::Format format)
{
    QImage picture(module.columns, module.rows, format);
    if (picture.isNull())
        throw Error("Minnet räcker inte");
    return picture;
}

/// Fills a picture of `Pixel`s from the samples of one pixel after the other.
template <typename Pixel, typename Convert>
QImage convertPixels(const PixelModule& module, const Samples& samples, Convert convert)
{
    QImage picture =
        blankPicture(module, sizeof(Pixel) == 2 ? QImage::Format_Grayscale16 : QImage::Format_RGB32);
    const quint32* source = samples.values.data();
    const int columns = module.columns;
    const int step = module.samplesPerPixel;
    // `convert` is called once for each pixel, row by row from the top left. rankSamples counts on
    // this order.
    for (int y = 0; y < module.rows; ++y) {
        auto* row = reinterpret_cast<Pixel*>(picture.scanLine(y));
        for (int x = 0; x < columns; ++x, source += step)
            row[x] = convert(source);
    }
    return picture;
}

std::optional<double> decimal(DcmItem& item, const DcmTagKey& key)
{
    Float64 value = 0;
    return item.findAndGetFloat64(key, value).good() && std::isfinite(value) ? std::optional(value)
                                                                             : std::nullopt;
}

std::optional<DicomTable> readTable(DcmItem& item, const DcmTagKey& descriptor, const DcmTagKey& data,
                                    bool signedStart)
{
    long count = 0;
    long first = 0;
    long bits = 0;
    const Uint16* words = nullptr;
    unsigned long wordCount = 0;
    if (item.findAndGetLongInt(descriptor, count, 0).bad() ||
        item.findAndGetLongInt(descriptor, first, 1).bad() ||
        item.findAndGetLongInt(descriptor, bits, 2).bad() ||
        item.findAndGetUint16Array(data, words, &wordCount).bad() || !words || wordCount == 0)
        return std::nullopt;

    // A 16-bit count cannot hold 65,536, so 0 stands for it. The cast also turns a count read as
    // negative, such as -32768, back into 32768.
    const std::size_t size = quint16(count) == 0 ? 0x10000 : quint16(count);
    // With a signed start, 64512 means -1024.
    DicomTable table{signedStart ? qint16(first) : int(first), int(std::clamp(bits, 8L, 16L))};
    // Here two 8-bit entries share a word: 256 entries come as 128 words. The first test keeps out
    // a table of a single entry, whose one word would also pass the second.
    if (wordCount < size && wordCount == (size + 1) / 2) {
        const auto* bytes = reinterpret_cast<const quint8*>(words);
        table.entries.assign(bytes, bytes + size);
        table.bits = 8;
    } else {
        table.entries.assign(words, words + std::min<std::size_t>(size, wordCount));
        // Descriptors often misstate the depth, in either direction.
        const int used = std::bit_width(std::ranges::max(table.entries));
        // Entries up to 255 with a stated depth of 16 bits would all come out of to8Bit as level 0
        // or 1; with 8 bits they fill the range. Entries up to 4095 raise a stated depth of 10 to
        // 12.
        table.bits = used <= 8 ? 8 : std::max(table.bits, used);
    }
    return table;
}

std::optional<DicomTable> readSequenceTable(DcmItem& item, const DcmTagKey& sequence, bool signedStart)
{
    DcmItem* first = nullptr;
    if (item.findAndGetSequenceItem(sequence, first).bad() || !first)
        return std::nullopt;
    return readTable(*first, DCM_LUTDescriptor, DCM_LUTData, signedStart);
}

/// Samples too deep for a table of every value become the rank of their value among the frame's, so
/// that every window shows them as exactly as a shallower frame. Beyond 65,536 values neighbours
/// share a level, which shifts a level only in windows narrower than a few thousand values.
void rankSamples(DicomFrame& frame, const PixelModule& module, const Samples& samples)
{
    constexpr std::size_t kLevels = 1 << 16;
    std::vector<qint64> values(module.pixelCount());
    std::ranges::transform(samples.values, values.begin(), [&](quint32 s) { return module.valueOf(s); });
    std::vector<qint64> distinct = values;
    std::ranges::sort(distinct);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    const std::size_t count = distinct.size();
    const std::size_t levels = std::min(count, kLevels);
    auto stored = std::make_shared<std::vector<double>>(kLevels);
    // With up to 65,536 values, each level holds the value of that rank, and the levels left over
    // repeat the largest. The list therefore never falls, which the steady filling in makeLut
    // needs. With 131,072 values, level 5 stands for ranks 10 and 11 and holds the value of rank
    // 11.
    for (std::size_t level = 0; level < kLevels; ++level)
        (*stored)[level] = double(distinct[(std::min(level, levels - 1) * count + count / 2) / levels]);
    frame.storedValues = std::move(stored);
    frame.bitsStored = 16;

    auto source = values.begin();
    frame.samples = convertPixels<quint16>(module, samples, [&](const quint32*) {
        // The value is sure to be in the list, so its lower bound is its rank. `source` moves on
        // in step with the pixels of convertPixels.
        const auto rank = std::size_t(std::ranges::lower_bound(distinct, *source++) - distinct.begin());
        return quint16(rank * levels / count);
    });
}

DicomFrame greyFrame(DcmItem& item, const PixelModule& module, const Samples& samples)
{
    DicomFrame frame;
    frame.bitsStored = module.bitsStored;
    if (module.bitsStored > 16) {
        rankSamples(frame, module, samples);
    } else {
        // The lowest value becomes sample 0, so that samples can index a table: with 12 signed
        // bits, -2048 is kept as 0 and 2047 as 4095.
        frame.lowestValue = module.isSigned ? -(1 << (module.bitsStored - 1)) : 0;
        frame.samples =
            convertPixels<quint16>(module, samples, [module, lowest = frame.lowestValue](const quint32* s) {
                return quint16(module.valueOf(*s) - lowest);
            });
    }

    const double slope = decimal(item, DCM_RescaleSlope).value_or(1);
    // A slope of 0 would give every pixel the same value.
    frame.slope = slope == 0 ? 1 : slope;
    frame.intercept = decimal(item, DCM_RescaleIntercept).value_or(0);
    frame.modalityTable = readSequenceTable(item, DCM_ModalityLUTSequence, module.isSigned);
    // A VOI table starts on the scale behind the modality step, which can go below zero through
    // signed samples or through the intercept.
    frame.voiTable = readSequenceTable(item, DCM_VOILUTSequence, module.isSigned || frame.intercept < 0);
    const auto center = decimal(item, DCM_WindowCenter);
    const auto width = decimal(item, DCM_WindowWidth);
    if (center && width && *width >= 1)
        frame.storedWindow = VoiWindow{*center, *width};

    OFString shape;
    item.findAndGetOFString(DCM_PresentationLUTShape, shape);
    // Either condition inverts the frame; both together do not cancel out.
    frame.inverted = samples.photometric == "MONOCHROME1" || shape == "INVERSE";
    return frame;
}

QImage palettePicture(DcmItem& item, const PixelModule& module, const Samples& samples)
{
    const auto table = [&](Uint16 channel) {
        auto found = readTable(item, DcmTagKey(0x0028, 0x1101 + channel), DcmTagKey(0x0028, 0x1201 + channel),
                               module.isSigned);
        if (!found)
            throw Error("Objektets färgpalett saknas");
        return *found;
    };
    const DicomTable red = table(0);
    const DicomTable green = table(1);
    const DicomTable blue = table(2);
    return convertPixels<QRgb>(module, samples, [&](const quint32* s) {
        const auto index = double(module.valueOf(*s));
        return qRgb(red.to8Bit(index), green.to8Bit(index), blue.to8Bit(index));
    });
}

QImage colourPicture(const PixelModule& module, const Samples& samples)
{
    const auto level = [module, top = (quint64{1} << module.bitsStored) - 1](quint32 sample) {
        // The shift drops the bits below the stored ones: with high bit 15 and 12 bits stored it
        // is 4. In 64 bits, 255 times a 32-bit sample cannot overflow.
        const quint64 value = (sample >> (module.highBit + 1 - module.bitsStored)) & top;
        return int(top == 255 ? value : value * 255 / top);
    };
    if (samples.photometric == "RGB")
        return convertPixels<QRgb>(
            module, samples, [&](const quint32* s) { return qRgb(level(s[0]), level(s[1]), level(s[2])); });
    if (samples.photometric != "YBR_FULL")
        throw Error("Bildpunkter av slaget " + samples.photometric + " kan inte visas");

    // Y 76, Cb 85 and Cr 255 become red 254, green 0 and blue 0. The clamp is for triples that lie
    // outside RGB, such as Y 255 with Cr 255, whose red would be 433.
    const auto byte = [](double value) { return std::clamp(roundHalfEven(value), 0, 255); };
    return convertPixels<QRgb>(module, samples, [&](const quint32* s) {
        const int y = level(s[0]);
        const int cb = level(s[1]) - 128;
        const int cr = level(s[2]) - 128;
        return qRgb(byte(y + 1.402 * cr), byte(y - 0.344136 * cb - 0.714136 * cr), byte(y + 1.772 * cb));
    });
}

} // namespace

DicomFrame decodeFrame(DcmItem& item, int number)
{
    const PixelModule module(item);
    const Samples samples = module.samples(number);
    if (module.samplesPerPixel == 3)
        return {colourPicture(module, samples)};
    if (samples.photometric == "PALETTE COLOR")
        return {palettePicture(item, module, samples)};
    return greyFrame(item, module, samples);
}

} // namespace orvand::toolkit
