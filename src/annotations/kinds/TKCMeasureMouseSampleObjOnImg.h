#pragma once
// A polyline that shows its lengths, its angles or the area that it encloses. Everything is
// measured on the points in image pixels, so no value depends on the view.

#include "annotations/calibration/Calibration.h"
#include "annotations/kinds/TippedAnnotation.h"
#include "annotations/model/AnnotationText.h"

namespace orvand {

enum class TKCMeasureUnits { muMilimeter, muInch, muPixel };
enum class TKCShowMeasurements { smBoth, smLength, smAngle, smArea };

class TKCMeasureMouseSampleObjOnImg
    : public AnnotationKind<TKCMeasureMouseSampleObjOnImg, TippedAnnotation, AnnotationType::Measurement> {
public:
    TKCMeasureMouseSampleObjOnImg();

    /// Pixels when the calibration is unusable, whatever KCMeasureInUnit says.
    TKCMeasureUnits shownUnit() const;
    /// The total length in the shown unit; -1 with fewer than two points.
    double MeasurementValue() const;
    /// The enclosed area in the shown unit squared; -1 with fewer than three points.
    double AreaMeasurementValue() const;

    QString segmentLabel(int segment) const;
    QString totalLabel() const;
    QString angleLabel(int vertex) const;
    QString areaLabel() const;

    int mostPoints() const override { return 1000; }
    void finishAdding(const ViewTransform& view) override;
    QString hint() const override { return UserText; }
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    Calibration calibration{72, 1}; ///< only the resolution is stored, as a whole number
    TKCMeasureUnits KCMeasureInUnit = TKCMeasureUnits::muMilimeter;
    TKCShowMeasurements KCShowMeasurements = TKCShowMeasurements::smBoth;
    bool KCShowMeasureInUnit = true;
    int DegreeMeasurementDecimals = 0;
    int LengthMeasurementDecimals = 2;
    int AreaMeasurementDecimals = 0;
    TKCArrowTipStyle KCPointIndicator = TKCArrowTipStyle::atsDoughnut;
    bool HardVisability = false; ///< labels on filled boxes; not stored
    QString UserText;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
    void paintLabels(QPainter& painter, const QPolygon& line) const;
    void paintAngle(QPainter& painter, const QPolygon& line, int vertex) const;
    void paintLabel(QPainter& painter, const QString& text, QPoint at, Qt::Alignment side) const;
    double unitsPerPixel() const;
    double angleAt(int vertex) const;
    QString unitSuffix() const;
    QString label(double value, int decimals, const QString& suffix) const;

    AnnotationText storedFont_{.FontSize = 10}; ///< labels always use the standard font
};

} // namespace orvand
