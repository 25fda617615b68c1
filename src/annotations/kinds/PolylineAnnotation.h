#pragma once
// The base of the annotations that are clicked in point by point: line, arrows and measurement.
// A point can be dragged by itself, and a segment drags the whole.

#include "annotations/model/TKCBaseObjOnImg.h"

namespace orvand {

class PolylineAnnotation : public TKCBaseObjOnImg {
public:
    /// Drawing ends by itself at this many points.
    virtual int mostPoints() const = 0;
    /// Called once when the user has clicked the last point.
    virtual void finishAdding(const ViewTransform&) {}

    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;

    QPolygon points; ///< in image pixels

protected:
    using TKCBaseObjOnImg::TKCBaseObjOnImg;

    /// Blue and dotted under the mouse.
    QPen linePen(const ViewTransform& view, const PaintState& state) const;
};

} // namespace orvand
