// Drawn pictures that look like a dental clinic's, for the demonstration, tests and benchmarks.
// They show nobody. The same seed gives the same mouth, with the same fillings, in every picture.
#pragma once

#include <QImage>

namespace orvand {

enum class Side { Right, Left };
enum class Jaw { Upper, Lower };
enum class Region { Front, Premolars, Molars };

/// The scale of the intra-oral X-rays, and of the panoramic one at the teeth.
inline constexpr double kIntraOralPixelsPerMm = 30;
inline constexpr double kPanoramicPixelsPerMm = 320 / 25.4;

/// X-rays are Grayscale8: 2976x1536, 1200x900, and 1200x900 or (the front teeth) 720x1080.
QImage demoPanoramic(unsigned seed = 1);
QImage demoBitewing(Side side, unsigned seed = 1);
QImage demoPeriapical(Jaw jaw, Side side, Region region, unsigned seed = 1);

/// Photographs are RGB32, 1500x1000.
QImage demoFrontalPhoto(unsigned seed = 1);
QImage demoOcclusalPhoto(Jaw jaw, unsigned seed = 1);

} // namespace orvand
