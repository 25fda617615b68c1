/*
 * Loads and saves the colour defaults of a modality and applies the adjustments to a picture. One
 * table ties each whole-number setting to its member and limit, and both load and save walk it, so
 * the two use the same keys. Gamma goes its own way, because it is a decimal number saved from
 * text. doAll chains the adjustments through apply, each working on the result of the one before.
 */
#include "imaging/pixels/ColorSettings.h"

#include "core/settings/Settings.h"
#include "core/util/Formats.h"

namespace orvand {

namespace {

// `limit` bounds the value on both sides of zero when it is loaded.
struct StoredValue {
    const char* key;
    int ColorSettings::*value;
    int limit = 255;
};

// Mind the similar keys: DefaultLUM belongs to `lightness`, DefaultLUMINANCE to `brightness`.
constexpr StoredValue kStoredValues[] = {
    {"DefaultHUE", &ColorSettings::hue, 180},         {"DefaultSAT", &ColorSettings::saturation},
    {"DefaultLUM", &ColorSettings::lightness},        {"DefaultRED", &ColorSettings::red},
    {"DefaultGREEN", &ColorSettings::green},          {"DefaultBLUE", &ColorSettings::blue},
    {"DefaultLUMINANCE", &ColorSettings::brightness}, {"DefaultCONTRAST", &ColorSettings::contrast},
};
constexpr char kGammaKey[] = "DefaultGAMMA";

QString sectionOf(const QString& modality)
{
    return "BildEditor" + modality;
}

} // namespace

ColorSettings ColorSettings::load(const QString& modality)
{
    ColorSettings settings;
    // A stored hue of 300 becomes 180. SwapMode is not in the table and keeps its default.
    for (const auto& [key, value, limit] : kStoredValues)
        settings.*value = std::clamp(readIntSetting(sectionOf(modality), key, 0), -limit, limit);
    settings.gamma = storedGamma(modality).value_or(1);
    return settings;
}

std::optional<double> ColorSettings::storedGamma(const QString& modality)
{
    return parseDecimal(ReadSetting(sectionOf(modality), kGammaKey));
}

void ColorSettings::save(const QString& modality, const QString& gammaText) const
{
    for (const StoredValue& stored : kStoredValues)
        WriteSetting(sectionOf(modality), stored.key, this->*stored.value);
    // A decimal comma is stored as a point, so `1,5` becomes `1.5`. The text is what counts here;
    // the member `gamma` is not written.
    WriteSetting(sectionOf(modality), kGammaKey, QString(gammaText).replace(',', '.'));
}

QImage ColorSettings::apply(ColorAdjustment adjustment, const QImage& picture,
                            const TEffectProgress& progress) const
{
    switch (adjustment) {
    case ColorAdjustment::Hsl:
        return ShiftHSLBitmap(picture, hue, saturation, lightness, progress);
    case ColorAdjustment::Rgb:
        return OffsetRGBBitmap(SwapPlanesBitmap(picture, SwapMode), red, green, blue, progress);
    case ColorAdjustment::Gamma:
        return GammaBitmap(picture, gamma, progress);
    case ColorAdjustment::BrightnessContrast:
        // Contrast is applied first and brightness to its result; `progress` follows only the
        // brightness step.
        return BrightnessBitmap(ContrastBitmap(picture, contrast), brightness, {}, progress);
    }
    return picture;
}

std::optional<QImage> ColorSettings::doAll(const QImage& picture) const
{
    const std::pair<ColorAdjustment, bool> steps[] = {
        {ColorAdjustment::Hsl, hue != 0 || saturation != 0 || lightness != 0},
        {ColorAdjustment::Rgb, red != 0 || green != 0 || blue != 0},
        {ColorAdjustment::Gamma, gamma != 1},
        {ColorAdjustment::BrightnessContrast, brightness != 0 || contrast != 0},
    };
    std::optional<QImage> result;
    for (const auto& [adjustment, wanted] : steps) {
        // The first wanted step starts from `picture`, later ones from `result`. With only hue and
        // contrast set, Hsl runs on the picture and BrightnessContrast on its outcome.
        if (wanted && !picture.isNull())
            result = apply(adjustment, result.value_or(picture));
    }
    return result;
}

} // namespace orvand
