#pragma once
// A straight arrow. By default it points at the point that was clicked first.

#include "annotations/kinds/TippedAnnotation.h"

namespace orvand {

class TKCArrowMouseSampleObjOnImg
    : public AnnotationKind<TKCArrowMouseSampleObjOnImg, TippedAnnotation, AnnotationType::Arrow> {
public:
    int mostPoints() const override { return 2; }
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
};

} // namespace orvand
