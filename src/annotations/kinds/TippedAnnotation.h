#pragma once
// The base of the polylines with a marker on each end: the two arrows and the measurement.
// The setters keep the markers and the direction consistent with each other.

#include "annotations/kinds/PolylineAnnotation.h"
#include "annotations/paint/Drawing.h"

namespace orvand {

enum class TKCArrowDirection { adFromTo, adToFrom, adFrom, adTo, adBetween, adExcept, adNone };

class TippedAnnotation : public PolylineAnnotation {
public:
    TKCArrowTipStyle KCFromTipStyle() const { return fromTip_; }
    TKCArrowTipStyle KCToTipStyle() const { return toTip_; }
    TKCArrowDirection KCArrowDirection() const { return direction_; }
    void setKCFromTipStyle(TKCArrowTipStyle style);
    void setKCToTipStyle(TKCArrowTipStyle style);
    void setKCArrowDirection(TKCArrowDirection direction);

    AnnotationColor StartPointColor;
    AnnotationColor EndPointColor;
    bool TipsFollowForegroundColor = true;

protected:
    using PolylineAnnotation::PolylineAnnotation;

    QColor markerColor() const;
    /// Leaves the pen and the brush in the marker colour.
    void paintTips(QPainter& painter, const QPolygon& line, const ViewTransform& view) const;
    void saveTips(PropertyWriter& out) const;
    void loadTips(PropertyReader& in);

private:
    TKCArrowTipStyle fromTip_ = TKCArrowTipStyle::atsSpear;
    TKCArrowTipStyle toTip_ = TKCArrowTipStyle::atsSpear;
    TKCArrowDirection direction_ = TKCArrowDirection::adToFrom;
};

} // namespace orvand
