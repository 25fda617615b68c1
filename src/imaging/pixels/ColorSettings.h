#pragma once
// The values of the colour dialog, and the defaults that a user keeps for each modality.

#include "imaging/pixels/PointOperations.h"

#include <optional>

namespace orvand {

/// In the order of the dialog's pages, which is also the order in which they are applied.
enum class ColorAdjustment { Hsl, Rgb, Gamma, BrightnessContrast };

struct ColorSettings {
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int brightness = 0;
    int contrast = 0;
    double gamma = 1;
    TSwapPlanes SwapMode = TSwapPlanes::swapNone; ///< done before the red, green and blue offsets

    /// What is missing or no number is neutral. The modality of a plain picture is empty.
    static ColorSettings load(const QString& modality);
    static std::optional<double> storedGamma(const QString& modality);

    /// Gamma is stored as the user typed it.
    void save(const QString& modality, const QString& gammaText) const;

    QImage apply(ColorAdjustment adjustment, const QImage& picture,
                 const TEffectProgress& progress = {}) const;

    /// Every adjustment that is not neutral, in turn; nothing when there is none or no picture.
    std::optional<QImage> doAll(const QImage& picture) const;
};

} // namespace orvand
