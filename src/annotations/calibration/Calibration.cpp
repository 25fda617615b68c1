/*
 * Turns a pixel spacing, two typed fields or a measured length into a resolution and a zoom, and
 * these back into text. Text input that gives no usable resolution yields nothing, while
 * fromKnownLength() throws; kHighestResolution limits them all. DICOM texts get a decimal point in
 * place of a comma.
 */
#include "annotations/calibration/Calibration.h"

#include "core/util/Formats.h"
#include "platform/Error.h"
#include "platform/Rounding.h"

namespace orvand {

namespace {

constexpr int kResolutionStep = 50;
constexpr double kHighestResolution = 1e6;
constexpr int kLongestDecimalString = 16;

std::optional<Calibration> usable(double resolution, double zoom)
{
    if (resolution > 0 && resolution <= kHighestResolution)
        return Calibration{resolution, zoom};
    return std::nullopt;
}

} // namespace

std::optional<double> firstDecimal(const QString& text)
{
    return parseDecimal(text.section('\\', 0, 0).trimmed());
}

std::optional<Calibration> Calibration::fromDicom(const QString& pixelSpacing, const QString& zoomFactor)
{
    const double spacing = firstDecimal(pixelSpacing).value_or(0);
    if (spacing <= 0)
        return std::nullopt;
    // A spacing of 0.1 mm gives 25.4 / 0.1 = 254 pixels per inch.
    return usable(kMillimetresPerInch / spacing, std::max(firstDecimal(zoomFactor).value_or(1), 1.0));
}

std::optional<Calibration> Calibration::fromFields(const QString& resolution, const QString& zoom)
{
    const double factor = firstDecimal(zoom).value_or(1);
    return usable(firstDecimal(resolution).value_or(0), factor > 0 ? factor : 1);
}

Calibration Calibration::fromKnownLength(double pixels, double millimetres)
{
    // The allowance keeps an exact 200 that came out as 199.999... from falling a whole step.
    const double perInch = pixels * kMillimetresPerInch / millimetres + 1e-9;
    // Written as a negation so that NaN, as from 0 pixels over 0 mm, is refused as well.
    if (!(perInch >= 1 && perInch <= kHighestResolution))
        throw Error("Avståndet ger ingen rimlig upplösning.");
    int resolution = int(perInch);
    // 472 pixels for 50 mm are 239.776 per inch: the resolution drops from 239 to 200 and the zoom
    // becomes 1.20. Below 50 the whole number stands, as a step down would give 0 and then a
    // division by zero.
    if (resolution >= kResolutionStep)
        resolution -= resolution % kResolutionStep;
    return {double(resolution), roundHalfEven(perInch / resolution * 100) / 100.0};
}

QString Calibration::pixelSpacing() const
{
    // A resolution of zero or less falls back to the default of 150, which avoids dividing by
    // zero. The zoom is not part of the spacing.
    const double spacing = kMillimetresPerInch / (DPI > 0 ? DPI : Calibration().DPI);
    const QString text =
        formatDecimal(spacing, kLongestDecimalString - 4).replace(',', '.').left(kLongestDecimalString);
    return text + '\\' + text;
}

QString Calibration::zoomFactor() const
{
    return zoomText().replace(',', '.');
}

QString Calibration::resolutionText() const
{
    return QString::number(roundHalfEven(DPI));
}

QString Calibration::zoomText() const
{
    return formatFixed(Zoom, 2);
}

} // namespace orvand
