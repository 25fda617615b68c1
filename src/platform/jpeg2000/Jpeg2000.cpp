/*
 * Decodes and encodes JPEG 2000 entirely in memory by giving OpenJPEG callbacks that read and
 * write a byte array. Decoding detects the container, checks the header's claimed size before the
 * samples are decoded, then copies the result into a Picture. Encoding copies a Picture into an
 * OpenJPEG image and collects the bytes written. The OpenJPEG objects are held by owning pointers,
 * so a throw at any step frees them.
 */
#include "platform/jpeg2000/Jpeg2000.h"

#include "platform/Error.h"

#include <QThread>

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

namespace orvand::jpeg2000 {
namespace {

// A header of a few bytes can claim any size.
constexpr std::uint64_t kMaxSamples = 600'000'000;
// An upper limit; encode() lowers it for small pictures.
constexpr int kResolutions = 6;

using Codec = std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)>;
using Stream = std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)>;
using Image = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;

// The state behind one OpenJPEG stream. The position may lie past the end of the bytes after a
// seek; reading then reports the end, and writing fills the gap with zeros.
struct Memory {
    QByteArray bytes;
    qsizetype position = 0;
};

OPJ_SIZE_T readMemory(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto& memory = *static_cast<Memory*>(user);
    const auto available = std::min<qsizetype>(count, memory.bytes.size() - memory.position);
    // OpenJPEG takes -1, not 0, as the end of the data. The difference is negative when a seek
    // went past the end.
    if (available <= 0)
        return static_cast<OPJ_SIZE_T>(-1);
    std::memcpy(buffer, memory.bytes.constData() + memory.position, available);
    memory.position += available;
    return available;
}

OPJ_SIZE_T writeMemory(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto& memory = *static_cast<Memory*>(user);
    // Only the part beyond the present end is added: with 100 bytes, position 90 and a count of
    // 30, 20 are appended and the last 10 overwritten. After a seek back, a write inside the data
    // adds nothing.
    const qsizetype missing = memory.position + qsizetype(count) - memory.bytes.size();
    if (missing > 0)
        memory.bytes.append(missing, '\0');
    std::memcpy(memory.bytes.data() + memory.position, buffer, count);
    memory.position += count;
    return count;
}

OPJ_BOOL seekMemory(OPJ_OFF_T position, void* user)
{
    if (position < 0)
        return OPJ_FALSE;
    static_cast<Memory*>(user)->position = position;
    return OPJ_TRUE;
}

OPJ_OFF_T skipMemory(OPJ_OFF_T count, void* user)
{
    // OpenJPEG expects the distance skipped, or -1 on failure, where a seek answers true or false.
    return seekMemory(static_cast<Memory*>(user)->position + count, user) ? count : -1;
}

// The stream keeps a bare pointer to the memory and does not free it, so the Memory must outlive
// the stream. Both callers declare it first for that reason.
Stream openStream(Memory& memory, bool input)
{
    Stream stream(opj_stream_default_create(input), opj_stream_destroy);
    if (!stream)
        throw std::bad_alloc();
    opj_stream_set_user_data(stream.get(), &memory, nullptr);
    opj_stream_set_user_data_length(stream.get(), memory.bytes.size());
    opj_stream_set_read_function(stream.get(), readMemory);
    opj_stream_set_write_function(stream.get(), writeMemory);
    opj_stream_set_seek_function(stream.get(), seekMemory);
    opj_stream_set_skip_function(stream.get(), skipMemory);
    return stream;
}

OPJ_CODEC_FORMAT formatOf(Container container)
{
    return container == Container::Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K;
}

// Read in both directions, by toPicture() and toImage(). A colour space without a row stays
// Unknown in a Picture and unspecified in OpenJPEG.
constexpr std::pair<ColourSpace, OPJ_COLOR_SPACE> kColourSpaces[] = {{ColourSpace::Grey, OPJ_CLRSPC_GRAY},
                                                                     {ColourSpace::Rgb, OPJ_CLRSPC_SRGB},
                                                                     {ColourSpace::Ycc, OPJ_CLRSPC_SYCC}};

Picture toPicture(const opj_image_t& image)
{
    Picture picture{int(image.x1 - image.x0), int(image.y1 - image.y0)};
    for (const auto& [ours, theirs] : kColourSpaces)
        if (image.color_space == theirs)
            picture.colourSpace = ours;
    for (const opj_image_comp_t& c : std::span(image.comps, image.numcomps)) {
        // A precision of up to 31 bits, signed or not, fits the 32-bit signed samples.
        if (!c.data || c.prec < 1 || c.prec > 31)
            throw Error("JPEG 2000 image decoding failed");
        // The samples are copied, because the OpenJPEG image is freed when decode() returns. Width
        // and height are multiplied as std::size_t, so that the product is not cut to 32 bits.
        picture.components.push_back({int(c.w),
                                      int(c.h),
                                      int(c.dx),
                                      int(c.dy),
                                      int(c.prec),
                                      c.sgnd != 0,
                                      c.alpha != 0,
                                      {c.data, c.data + std::size_t(c.w) * c.h}});
    }
    return picture;
}

// Gives a null image when there are no components, when one has no samples or a wrong number of
// them, or when OpenJPEG cannot create it; encode() turns that into an Error.
Image toImage(const Picture& picture)
{
    std::vector<opj_image_cmptparm_t> parameters;
    for (const Component& c : picture.components) {
        // The count must match exactly, since the copy below writes every sample into a buffer
        // that OpenJPEG sizes by width and height.
        if (c.samples.empty() || c.samples.size() != std::size_t(c.width) * c.height)
            return {nullptr, opj_image_destroy};
        opj_image_cmptparm_t& p = parameters.emplace_back();
        p.dx = c.dx;
        p.dy = c.dy;
        p.w = c.width;
        p.h = c.height;
        p.prec = c.precision;
        p.sgnd = c.isSigned;
    }
    OPJ_COLOR_SPACE space = OPJ_CLRSPC_UNSPECIFIED;
    for (const auto& [ours, theirs] : kColourSpaces)
        if (picture.colourSpace == ours)
            space = theirs;
    Image image(parameters.empty() ? nullptr : opj_image_create(parameters.size(), parameters.data(), space),
                opj_image_destroy);
    if (image) {
        image->x1 = picture.width;
        image->y1 = picture.height;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            std::ranges::copy(picture.components[i].samples, image->comps[i].data);
            image->comps[i].alpha = picture.components[i].isOpacity;
        }
    }
    return image;
}

} // namespace

std::optional<Container> detect(QByteArrayView bytes)
{
    // The explicit length is needed because the signature starts with zero bytes, which would
    // otherwise end the literal at once.
    if (bytes.startsWith(QByteArrayView("\0\0\0\x0CjP  ", 8)))
        return Container::Jp2;
    if (bytes.startsWith("\xFF\x4F\xFF\x51"))
        return Container::Codestream;
    return std::nullopt;
}

Picture decode(QByteArrayView bytes)
{
    const auto container = detect(bytes);
    if (!container)
        throw Error("Unknown JPEG 2000 file type");

    // The bytes are borrowed and not copied; they need to last only for this call, since
    // toPicture() makes its own samples.
    Memory memory{QByteArray::fromRawData(bytes.data(), bytes.size())};
    const Stream stream = openStream(memory, true);
    const Codec codec(opj_create_decompress(formatOf(*container)), opj_destroy_codec);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    bool good = opj_setup_decoder(codec.get(), &parameters);
    // OpenJPEG wants the thread count after the decoder's setup and before the header is read.
    opj_codec_set_threads(codec.get(), QThread::idealThreadCount());

    opj_image_t* header = nullptr;
    good = good && opj_read_header(stream.get(), codec.get(), &header);
    // Takes ownership at once, before anything can throw. The pointer stays null when no header
    // was read, and the tests on `good` keep it from being used then.
    const Image image(header, opj_image_destroy);
    // The order matters: the component count is tested before it divides, and the size before
    // opj_decode() makes room for the samples. With 3 components the limit is 200,000,000 pixels,
    // so 20000 by 10000 passes and 20000 by 10001 does not.
    good = good && image->numcomps > 0 &&
           std::uint64_t(image->x1 - image->x0) * (image->y1 - image->y0) <= kMaxSamples / image->numcomps &&
           opj_decode(codec.get(), stream.get(), image.get()) &&
           opj_end_decompress(codec.get(), stream.get());
    if (!good)
        throw Error("JPEG 2000 image decoding failed");
    return toPicture(*image);
}

QByteArray encode(const Picture& picture, const Options& options)
{
    const Image image = toImage(picture);
    if (!image)
        throw Error("Failed to create JPEG 2000 image struct for saving");

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.numresolution = kResolutions;
    // Each level beyond the first halves the picture, so n levels need a shorter side of at least
    // 2 to the power n - 1. A side of 20 is below 32 but not below 16, which leaves 5 levels; a
    // side of 1 leaves 1.
    while (parameters.numresolution > 1 &&
           std::min(picture.width, picture.height) < 1 << (parameters.numresolution - 1))
        --parameters.numresolution;
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = options.rate;
    // Makes OpenJPEG allocate by the rate set above, for the single quality layer.
    parameters.cp_disto_alloc = 1;
    // The transform works on three components, so the option has no effect on a picture with
    // fewer.
    parameters.tcp_mct = options.colourTransform && picture.components.size() >= 3;

    Memory memory;
    const Stream stream = openStream(memory, false);
    const Codec codec(opj_create_compress(formatOf(options.container)), opj_destroy_codec);
    const bool ready = opj_setup_encoder(codec.get(), &parameters, image.get());
    opj_codec_set_threads(codec.get(), QThread::idealThreadCount());
    // The steps run in this order and stop at the first failure. The bytes are complete only once
    // opj_end_compress() has succeeded.
    if (!ready || !opj_start_compress(codec.get(), image.get(), stream.get()) ||
        !opj_encode(codec.get(), stream.get()) || !opj_end_compress(codec.get(), stream.get()))
        throw Error("JPEG 2000 image encoding failed");
    return memory.bytes;
}

} // namespace orvand::jpeg2000
