#pragma once
// JPEG 2000 through OpenJPEG, for bare codestreams (J2K) and for JP2 files.
// Components are plain values; what they mean is the caller's business. Thread-safe.

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvand::jpeg2000 {

enum class Container { Codestream, Jp2 };
enum class ColourSpace { Unknown, Grey, Rgb, Ycc };

struct Component {
    int width = 0;
    int height = 0;
    int dx = 1; ///< Sub-sampling: one sample covers dx by dy pixels.
    int dy = 1;
    int precision = 8;
    bool isSigned = false;
    bool isOpacity = false;
    std::vector<std::int32_t> samples; ///< width * height, top row first.
};

struct Picture {
    int width = 0;
    int height = 0;
    ColourSpace colourSpace = ColourSpace::Unknown;
    std::vector<Component> components;
};

struct Options {
    Container container = Container::Codestream;
    float rate = 0;               ///< Compression ratio; 0 is lossless.
    bool colourTransform = false; ///< Decorrelates the first three components.
};

/// The kind of data by its signature; nothing when it is not JPEG 2000.
std::optional<Container> detect(QByteArrayView bytes);

/// Throws Error for damaged data and for pictures too large to hold.
Picture decode(QByteArrayView bytes);

/// Six resolution levels, or as many as a small picture allows. Throws Error.
QByteArray encode(const Picture& picture, const Options& options);

} // namespace orvand::jpeg2000
