/*
 * Moves a data set's pixel data from one transfer syntax to another and keeps the attributes that
 * describe it in step. transcode settles the target and sets the icon aside, then unpacks
 * encapsulated pixels into plain ones. Packing for JPEG 2000 is done here, frame by frame, while
 * other syntaxes are left to DCMTK's chooseRepresentation. PixelModule is built from the data set,
 * so each stage makes its own after the stage before has rewritten the pixels.
 */
#include "platform/dicom/pixels/Transcoder.h"

#include "platform/Error.h"
#include "platform/dicom/Toolkit.h"
#include "platform/dicom/pixels/PixelModule.h"
#include "platform/jpeg2000/Jpeg2000.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvand::toolkit {
namespace {

// Both writers deliver samples pixel by pixel, so planar configuration is 0 for three samples,
// whatever the source used.
void describeColours(DcmDataset& dataset, const PixelModule& module, const QString& photometric)
{
    dataset.putAndInsertString(DCM_PhotometricInterpretation, photometric.toLatin1().constData());
    if (module.samplesPerPixel == 3)
        dataset.putAndInsertUint16(DCM_PlanarConfiguration, 0);
}

void decompress(DcmDataset& dataset)
{
    const PixelModule module(dataset);
    QByteArray bytes;
    QString photometric;
    std::size_t bit = 0;
    for (int frame = 0; frame < module.frames; ++frame) {
        const auto samples = module.samples(frame);
        photometric = samples.photometric;
        if (module.bitsAllocated == 1) {
            // Frames of single bits follow one another without filling up the last byte.
            bytes.append(QByteArray(qsizetype((bit + samples.values.size() + 7) / 8) - bytes.size(), '\0'));
            // The lowest bit of a byte is filled first. With two frames of 10 samples, the first
            // takes 2 bytes and the second starts at bit 10, so that (10 + 10 + 7) / 8 = 3 bytes
            // hold both.
            for (const quint32 value : samples.values) {
                bytes[qsizetype(bit / 8)] = char(bytes[qsizetype(bit / 8)] | ((value & 1) << (bit % 8)));
                ++bit;
            }
            continue;
        }
        // Copying the first `width` bytes of a 32-bit value keeps its low part on a little endian
        // host: with 16 bits allocated, 0x1234 becomes 34 12.
        const std::size_t width = module.bitsAllocated / 8;
        const qsizetype start = bytes.size();
        bytes.resize(start + qsizetype(samples.values.size() * width));
        char* target = bytes.data() + start;
        for (const quint32 value : samples.values) {
            std::memcpy(target, &value, width);
            target += width;
        }
    }
    // Asked before putPixels stores the plain bytes, while the data set still holds the compressed
    // pixels. Unpacking does not undo a loss, so the mark must outlive the compression; a value
    // already there is kept.
    if (DcmXfer(E_TransferSyntax(PixelModule::syntaxOfPixels(dataset))).isLossy() &&
        !dataset.tagExistsWithValue(DCM_LossyImageCompression))
        dataset.putAndInsertString(DCM_LossyImageCompression, "01");
    PixelModule::putPixels(dataset, bytes);
    describeColours(dataset, module, photometric);
}

// Splits interleaved samples into one plane for each component. With three samples a pixel,
// component 1 of pixel 2 is read from index 2 * 3 + 1 = 7.
jpeg2000::Picture toComponents(const PixelModule& module, const PixelModule::Samples& samples)
{
    jpeg2000::Picture picture{module.columns, module.rows};
    for (int c = 0; c < module.samplesPerPixel; ++c) {
        std::vector<std::int32_t> values(module.pixelCount());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = std::int32_t(module.valueOf(samples.values[i * module.samplesPerPixel + c]));
        picture.components.push_back({module.columns, module.rows, 1, 1, module.bitsStored, module.isSigned,
                                      false, std::move(values)});
    }
    return picture;
}

void compressJpeg2000(DcmDataset& dataset, E_TransferSyntax syntax, const Jpeg2000Settings& settings)
{
    const PixelModule module(dataset);
    // The codec holds at most 31 bits a sample: a deeper picture would be stored beyond reading.
    if (module.bitsStored > 31)
        throw Error("Bildpunkter med 32 bitar kan inte sparas som JPEG 2000");
    // Palette indexes that are nearly right give colours that are entirely wrong.
    const bool lossy =
        syntax == EXS_JPEG2000 && settings.ratePercent > 0 && module.photometric != "PALETTE COLOR";
    // The percentage is what compression should save: 75 gives 100 / 25, a ratio of 4. The cap at
    // 99 keeps the divisor from reaching zero, and a rate of 0 goes with lossless coding.
    const jpeg2000::Options options{jpeg2000::Container::Codestream,
                                    lossy ? 100.0f / float(100 - std::min(settings.ratePercent, 99)) : 0,
                                    settings.colourConversion && module.photometric == "RGB"};

    auto fragments = std::make_unique<DcmPixelSequence>(DCM_PixelSequenceTag);
    // The first item of a pixel sequence is its offset table, so it must go in before any frame.
    // It stays empty, which DICOM allows.
    fragments->insert(new DcmPixelItem(DCM_PixelItemTag));
    DcmOffsetList offsets;
    QString photometric;
    for (int frame = 0; frame < module.frames; ++frame) {
        const auto samples = module.samples(frame);
        photometric = options.colourTransform ? "YBR_RCT" : samples.photometric;
        QByteArray stream = jpeg2000::encode(toComponents(module, samples), options);
        // A fragment size of 0 sets no limit, so each frame becomes a single fragment.
        check(fragments->storeCompressedFrame(offsets, reinterpret_cast<Uint8*>(stream.data()), stream.size(),
                                              0),
              "JPEG 2000");
    }

    auto pixels = std::make_unique<DcmPixelData>(DCM_PixelData);
    // The element takes over the sequence, hence the release. It enters the data set only after
    // the loop, since the frames are decoded from the old pixels that it replaces.
    pixels->putOriginalRepresentation(syntax, nullptr, fragments.release());
    dataset.insert(pixels.release(), OFTrue);
    describeColours(dataset, module, photometric);
    // The codestream holds just the stored bits, so the highest one follows from their number: 11
    // for 12 bits.
    dataset.putAndInsertUint16(DCM_HighBit, module.bitsStored - 1);
    if (lossy) {
        dataset.putAndInsertString(DCM_LossyImageCompression, "01");
        dataset.putAndInsertString(DCM_LossyImageCompressionRatio, QByteArray::number(options.rate, 'f', 2));
        dataset.putAndInsertString(DCM_LossyImageCompressionMethod, "ISO_15444_1");
    }
}

/// An uncompressed icon is valid in every syntax, so icons are kept away from the codecs.
/// A compressed one is valid in its own only, and is lost when that changes.
std::unique_ptr<DcmElement> takeIcon(DcmDataset& dataset, E_TransferSyntax target)
{
    bool usable = true;
    DcmItem* icon = nullptr;
    DcmElement* element = nullptr;
    if (dataset.findAndGetSequenceItem(DCM_IconImageSequence, icon).good() &&
        icon->findAndGetElement(DCM_PixelData, element).good()) {
        const int syntax = PixelModule::syntaxOfPixels(*icon);
        // An icon without pixel data never gets here and counts as usable. A compressed icon is
        // kept only if it already has the target syntax.
        usable = syntax == EXS_LittleEndianExplicit || syntax == target;
        if (auto* pixels = dynamic_cast<DcmPixelData*>(element))
            pixels->setNonEncapsulationFlag(syntax == EXS_LittleEndianExplicit);
    }
    // Taken out even when it is unusable; the pointer then deletes it on return.
    std::unique_ptr<DcmElement> sequence(dataset.remove(DCM_IconImageSequence));
    return usable ? std::move(sequence) : nullptr;
}

} // namespace

void transcode(DcmDataset& dataset, int syntax, const Jpeg2000Settings& settings)
{
    auto target = E_TransferSyntax(syntax);
    const bool hasPixels = PixelModule::hasPixels(dataset);
    // Without pixels there is nothing to encapsulate, so a compressed target gives way to explicit
    // little endian.
    if (target == EXS_Unknown || target == EXS_BigEndianImplicit ||
        (!hasPixels && DcmXfer(target).isEncapsulated()))
        target = EXS_LittleEndianExplicit;

    const auto current = E_TransferSyntax(PixelModule::syntaxOfPixels(dataset));
    auto icon = takeIcon(dataset, target);
    // Pixels already in the target syntax are not coded again, which spares lossy ones a second
    // loss.
    if (hasPixels && current != target) {
        if (DcmXfer(current).isEncapsulated())
            decompress(dataset);
        // Packed bits are no JPEG 2000 picture; like the other codecs' refusals they stay uncompressed.
        if ((target == EXS_JPEG2000LosslessOnly || target == EXS_JPEG2000) &&
            PixelModule(dataset).bitsAllocated > 1)
            compressJpeg2000(dataset, target, settings);
    }
    // After compressJpeg2000 the pixels already have the target representation. For other targets
    // this call does the coding, and a refusal falls back to explicit little endian.
    if (dataset.chooseRepresentation(target, nullptr).bad())
        check(dataset.chooseRepresentation(EXS_LittleEndianExplicit, nullptr),
              "Överföringssyntaxen kunde inte ändras");
    // Put back last, because chooseRepresentation also reaches pixel data nested in sequences.
    if (icon)
        dataset.insert(icon.release());
}

} // namespace orvand::toolkit
