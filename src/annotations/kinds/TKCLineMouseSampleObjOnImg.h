#pragma once
// A polyline with a marker on every point.

#include "annotations/kinds/PolylineAnnotation.h"
#include "annotations/paint/Drawing.h"

namespace orvand {

class TKCLineMouseSampleObjOnImg
    : public AnnotationKind<TKCLineMouseSampleObjOnImg, PolylineAnnotation, AnnotationType::Line> {
public:
    /// False when the line would be left with fewer than two points.
    bool removeVertex(int index);

    int mostPoints() const override { return std::numeric_limits<int>::max(); }
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    TKCArrowTipStyle KCPointIndicator = TKCArrowTipStyle::atsSquare;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
};

} // namespace orvand
