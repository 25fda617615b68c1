#pragma once
// How many image pixels go to an inch of the patient: a resolution times a magnification.
// Also its text forms in DICOM's Pixel Spacing and Zoom Factor and in a picture's two fields.

#include <QString>

#include <optional>

namespace orvand {

constexpr double kMillimetresPerInch = 25.4;

struct Calibration {
    /// Whole for picture files; exact when it comes from Pixel Spacing. The default is the
    /// value that an uncalibrated picture is given when the user starts to measure on it.
    double DPI = 150;
    double Zoom = 1;

    double pixelsPerInch() const { return DPI * Zoom; }

    /// Nothing without a positive spacing. Both "." and "," are read. A zoom below 1 counts as 1.
    static std::optional<Calibration> fromDicom(const QString& pixelSpacing, const QString& zoomFactor);
    /// Nothing without a positive resolution. A zoom that is not a positive number counts as 1.
    static std::optional<Calibration> fromFields(const QString& resolution, const QString& zoom);
    /// The calibration by which `pixels` measure `millimetres`: a resolution in steps of 50 and
    /// the rest as zoom, to two decimals. Throws Error when there is none.
    static Calibration fromKnownLength(double pixels, double millimetres);

    QString pixelSpacing() const; ///< "0.1\0.1", at most 16 characters each
    QString zoomFactor() const;   ///< "1.15"
    QString resolutionText() const;
    QString zoomText() const; ///< "1,15"

    bool operator==(const Calibration&) const = default;
};

/// The first number of a DICOM value such as "0.1\0.1", with a decimal point or comma.
std::optional<double> firstDecimal(const QString& text);

} // namespace orvand
