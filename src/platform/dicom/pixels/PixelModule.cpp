/*
 * Reads the pixel attributes of an item, holds them against its pixel data, and hands out the
 * samples of a frame as 32-bit words. The constructor enforces the ranges that the later
 * arithmetic leans on. samples() then takes one of three ways: plainly stored bytes, JPEG 2000
 * code streams joined from their fragments for a separate decoder, or the toolkit's codecs for
 * other compressed syntaxes. Each way also names the colour kind its samples now have. The item
 * must outlive the PixelModule, which keeps a reference to it and a pointer to its pixel data.
 */
#include "platform/dicom/pixels/PixelModule.h"

#include "platform/Error.h"
#include "platform/dicom/Toolkit.h"
#include "platform/jpeg2000/Jpeg2000.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <algorithm>
#include <cstring>

namespace orvand::toolkit {
namespace {

// Compressed data of a few bytes can claim any size.
constexpr std::size_t kMaxSamplesPerFrame = 400'000'000;

DcmPixelData* pixelsOf(DcmItem& item)
{
    DcmElement* element = nullptr;
    item.findAndGetElement(DCM_PixelData, element);
    return dynamic_cast<DcmPixelData*>(element);
}

DcmPixelSequence* fragmentsOf(DcmPixelData& pixels)
{
    E_TransferSyntax syntax = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    pixels.getOriginalRepresentationKey(syntax, parameter);
    DcmPixelSequence* fragments = nullptr;
    // A null result tells the callers that the pixels are stored uncompressed.
    if (DcmXfer(syntax).isEncapsulated())
        pixels.getEncapsulatedRepresentation(syntax, parameter, fragments);
    return fragments;
}

int number(DcmItem& item, const DcmTagKey& key, int fallback)
{
    long value = 0;
    return item.findAndGetLongInt(key, value).good() ? int(value) : fallback;
}

[[noreturn]] void mismatch()
{
    throw Error("Bildpunkterna stämmer inte med objektets rader, kolumner och bildrutor");
}

} // namespace

bool isJpeg2000(int syntax)
{
    const TransferCode code = codeOf(syntax);
    return code == TransferCode::Jpeg2000Lossless || code == TransferCode::Jpeg2000 ||
           syntax == EXS_JPEG2000MulticomponentLosslessOnly || syntax == EXS_JPEG2000Multicomponent;
}

bool PixelModule::hasPixels(DcmItem& item)
{
    DcmPixelData* pixels = pixelsOf(item);
    if (!pixels)
        return false;
    DcmPixelSequence* fragments = fragmentsOf(*pixels);
    // The first item of the sequence is the offset table, so it takes a second one for there to be
    // pixels.
    return fragments ? fragments->card() > 1 : pixels->getLength(EXS_LittleEndianExplicit) > 0;
}

int PixelModule::syntaxOfPixels(DcmItem& item)
{
    E_TransferSyntax syntax = EXS_LittleEndianExplicit;
    const DcmRepresentationParameter* parameter = nullptr;
    if (DcmPixelData* pixels = pixelsOf(item))
        pixels->getOriginalRepresentationKey(syntax, parameter);
    return syntax;
}

void PixelModule::putPixels(DcmItem& item, QByteArrayView bytes)
{
    auto pixels = std::make_unique<DcmPixelData>(DCM_PixelData);
    const auto* data = reinterpret_cast<const Uint8*>(bytes.data());
    // BitsAllocated must already be set in the item, since it decides between words and bytes.
    // Samples of 32 bits go in as two words each.
    if (number(item, DCM_BitsAllocated, 8) > 8) {
        check(pixels->putUint16Array(reinterpret_cast<const Uint16*>(data), bytes.size() / 2),
              "Bildpunkterna kunde inte läsas eller skrivas");
    } else {
        pixels->setVR(EVR_OB);
        check(pixels->putUint8Array(data, bytes.size()), "Bildpunkterna kunde inte läsas eller skrivas");
    }
    item.insert(pixels.release(), OFTrue);
}

PixelModule::PixelModule(DcmItem& item) : item_(item), pixels_(pixelsOf(item))
{
    if (!hasPixels(item))
        throw Error("Objektet saknar bildpunkter");
    rows = number(item, DCM_Rows, 0);
    columns = number(item, DCM_Columns, 0);
    frames = std::max(1, number(item, DCM_NumberOfFrames, 1));
    samplesPerPixel = number(item, DCM_SamplesPerPixel, 1);
    bitsAllocated = number(item, DCM_BitsAllocated, 0);
    if (bitsAllocated != 1 && bitsAllocated != 8 && bitsAllocated != 16 && bitsAllocated != 32)
        throw Error(QString("Bildpunkter med %1 bitar kan inte visas").arg(bitsAllocated));
    // bitsAllocated is at least 1 by now, so the bounds are in order. The limits on highBit keep
    // the shift highBit + 1 - bitsStored from going negative: 12 bits stored in 16 allow a high
    // bit from 11 to 15, and a missing one becomes 11.
    bitsStored = std::clamp(number(item, DCM_BitsStored, bitsAllocated), 1, bitsAllocated);
    highBit = std::clamp(number(item, DCM_HighBit, 0), bitsStored - 1, bitsAllocated - 1);
    isSigned = number(item, DCM_PixelRepresentation, 0) == 1;
    planar_ = samplesPerPixel == 3 && number(item, DCM_PlanarConfiguration, 0) == 1;
    OFString name;
    item.findAndGetOFString(DCM_PhotometricInterpretation, name);
    photometric = QString::fromLatin1(name.c_str());

    // pixelCount multiplies as std::size_t, so large rows and columns do not overflow an int
    // before the limit is applied.
    if (rows < 1 || columns < 1 || (samplesPerPixel != 1 && samplesPerPixel != 3) ||
        (bitsAllocated == 1 && samplesPerPixel != 1) || pixelCount() * samplesPerPixel > kMaxSamplesPerFrame)
        mismatch();
    // The sequence needs the offset table and at least one fragment for each frame: 10 frames take
    // 11 items or more.
    if (DcmPixelSequence* fragments = fragmentsOf(*pixels_); fragments && fragments->card() <= Uint32(frames))
        mismatch();
}

PixelModule::Samples PixelModule::samples(int frame) const
{
    if (frame < 0 || frame >= frames)
        mismatch();
    if (!fragmentsOf(*pixels_))
        return nativeSamples(frame);
    return isJpeg2000(syntaxOfPixels(item_)) ? jpeg2000Samples(frame) : decompressedSamples(frame);
}

std::vector<quint32> PixelModule::widened(const void* data, std::size_t firstBit, std::size_t count,
                                          bool planar) const
{
    const auto widen = [&]<typename Sample>(const Sample* samples) {
        return std::vector<quint32>(samples, samples + count);
    };
    const auto* bytes = static_cast<const quint8*>(data);
    std::vector<quint32> values;
    if (bitsAllocated == 1) {
        // The first pixel is in the lowest bit.
        values.resize(count);
        // Single-bit frames follow each other without padding: at 10 by 10 pixels the second one
        // begins at bit 100, which is bit 4 of byte 12.
        for (std::size_t i = 0, bit = firstBit; i < count; ++i, ++bit)
            values[i] = (bytes[bit / 8] >> (bit % 8)) & 1;
    } else if (bitsAllocated == 8) {
        values = widen(bytes + firstBit / 8);
    } else if (bitsAllocated == 16) {
        values = widen(reinterpret_cast<const quint16*>(bytes + firstBit / 8));
    } else {
        values = widen(reinterpret_cast<const quint32*>(bytes + firstBit / 8));
    }
    if (!planar)
        return values;
    std::vector<quint32> interleaved(count);
    const std::size_t plane = count / 3;
    // Three planes become one triple for each pixel: with 4 pixels, values 1, 5 and 9 make up
    // pixel 1.
    for (std::size_t i = 0; i < plane; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            interleaved[3 * i + c] = values[c * plane + i];
    return interleaved;
}

PixelModule::Samples PixelModule::nativeSamples(int frame) const
{
    const bool subsampled = samplesPerPixel == 3 && photometric == "YBR_FULL_422";
    const std::size_t count = pixelCount() * (subsampled ? 2 : samplesPerPixel);
    const std::size_t frameBits = count * bitsAllocated;
    Uint8* bytes = nullptr;
    // Dividing the length, instead of multiplying by the number of frames, avoids an overflow.
    // With an odd width, two pixels that share their chroma would lie in different rows.
    if (std::size_t(pixels_->getLength(EXS_LittleEndianExplicit)) * 8 / frameBits < std::size_t(frames) ||
        (subsampled && columns % 2 != 0))
        mismatch();
    check(pixels_->getUint8Array(bytes), "Bildpunkterna kunde inte läsas eller skrivas");
    auto values = widened(bytes, frame * frameBits, count, planar_ && !subsampled);
    if (!subsampled)
        return {std::move(values), photometric};

    Samples full{{}, "YBR_FULL"};
    full.values.reserve(pixelCount() * 3);
    // Four stored samples hold two pixels, first both Y, then the shared Cb and Cr: 100, 110, 120,
    // 130 becomes 100, 120, 130 and 110, 120, 130.
    for (std::size_t i = 0; i < count; i += 4)
        for (const std::size_t offset : {0, 2, 3, 1, 2, 3})
            full.values.push_back(values[i + offset]);
    return full;
}

PixelModule::Samples PixelModule::decompressedSamples(int frame) const
{
    const std::size_t count = pixelCount() * samplesPerPixel;
    // Rounded up to whole 16-bit words: 9 samples of 8 bits take 5 words, or 10 bytes.
    std::vector<quint16> buffer((count * bitsAllocated + 15) / 16);
    OFString model;
    Uint32 fragment = 0;
    const auto decode = [&](int number) {
        return pixels_->getUncompressedFrame(&item_, number, fragment, buffer.data(), buffer.size() * 2,
                                             model);
    };
    OFCondition result = decode(frame);
    if (result.bad() && frame > 0) {
        // Without an offset table a frame of several fragments is found only by way of those before it.
        fragment = 0;
        // With the failed result the loop would not start. Each call moves `fragment` on to the
        // next frame and overwrites the buffer, which ends up holding the wanted one.
        result = EC_Normal;
        for (int number = 0; number <= frame && result.good(); ++number)
            result = decode(number);
    }
    check(result, "Bildpunkterna kunde inte packas upp");
    return {widened(buffer.data(), 0, count, planar_), QString::fromLatin1(model.c_str()).remove("_422")};
}

QByteArray PixelModule::codestream(int frame) const
{
    DcmPixelSequence& fragments = *fragmentsOf(*pixels_);
    QByteArray stream;
    // Frames are counted by the fragments in which jpeg2000::detect finds a beginning; the others
    // continue the frame before them. If, of five fragments, the first and third are beginnings,
    // frame 1 gets the last three. Anything ahead of the first beginning is left out, and a frame
    // that is not found gives an empty stream.
    int current = -1;
    // The first item is the offset table, which may be empty.
    for (DcmObject* item = fragments.nextInContainer(fragments.nextInContainer(nullptr));
         item && current <= frame; item = fragments.nextInContainer(item)) {
        Uint8* data = nullptr;
        check(static_cast<DcmPixelItem*>(item)->getUint8Array(data),
              "Bildpunkterna kunde inte läsas eller skrivas");
        const QByteArrayView bytes(data, data ? item->getLengthField() : 0);
        if (jpeg2000::detect(bytes))
            ++current;
        if (current == frame)
            stream.append(bytes);
    }
    return stream;
}

PixelModule::Samples PixelModule::jpeg2000Samples(int frame) const
{
    const jpeg2000::Picture picture = jpeg2000::decode(codestream(frame));
    // More components than samples per pixel are allowed; the loop below ignores the extra ones.
    if (picture.width != columns || picture.height != rows ||
        int(picture.components.size()) < samplesPerPixel)
        mismatch();

    // The decoder has undone these two transforms.
    const bool rgb = photometric == "YBR_RCT" || photometric == "YBR_ICT";
    Samples result{std::vector<quint32>(pixelCount() * samplesPerPixel),
                   rgb ? "RGB" : QString(photometric).remove("_422")};
    for (int c = 0; c < samplesPerPixel; ++c) {
        const jpeg2000::Component& component = picture.components[c];
        if (component.samples.empty())
            mismatch();
        quint32* target = result.values.data() + c;
        for (int y = 0; y < rows; ++y) {
            // A component may be coarser than the picture: with `dy` 2, rows 0 and 1 both read its
            // row 0. The limit keeps the last rows inside a component that is rounded down.
            const auto* row = component.samples.data() +
                              std::size_t(std::min(y / component.dy, component.height - 1)) * component.width;
            // A negative sample wraps to a large word, and valueOf restores it from the stored
            // bits: with 12 bits at the bottom of the word, -5 is masked to 0xFFB and comes back
            // as -5.
            for (int x = 0; x < columns; ++x, target += samplesPerPixel)
                *target =
                    quint32(row[std::min(component.dx == 1 ? x : x / component.dx, component.width - 1)]);
        }
    }
    return result;
}

} // namespace orvand::toolkit
