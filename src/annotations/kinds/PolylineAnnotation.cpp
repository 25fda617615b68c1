/*
 * Finds and moves the points and segments of an annotation made of connected points. Hits are
 * tested in view pixels, while drags are converted back and applied to the stored image pixels.
 * The index in a vertex hit refers to points, so it holds only as long as that list is unchanged.
 */
#include "annotations/kinds/PolylineAnnotation.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/geometry/GrabHandles.h"
#include "annotations/paint/Drawing.h"

namespace orvand {

std::optional<AnnotationHit> PolylineAnnotation::hitTest(QPoint point, const ViewTransform& view) const
{
    if (points.size() < 2)
        return std::nullopt;
    const QPolygon line = view.viewPixels(points);
    // Vertices go first, because the bands around the segments reach over them and would otherwise
    // take the hit.
    for (int i = 0; i < line.size(); ++i)
        if (squareAround(line[i], kGrabHandleHalfSize + kLineHitTolerance).contains(point))
            return AnnotationHit{AnnotationHit::Part::Vertex, i};
    for (int i = 1; i < line.size(); ++i)
        if (PointNearSegment(line[i - 1], line[i], point, penWidth(view) + kLineHitTolerance))
            return AnnotationHit{};
    return std::nullopt;
}

void PolylineAnnotation::drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view)
{
    if (grabbed.part == AnnotationHit::Part::Vertex)
        points[grabbed.index] += view.imageDistance(movement);
    else if (grabbed.part == AnnotationHit::Part::Body)
        points.translate(view.imageDistance(movement));
}

QPen PolylineAnnotation::linePen(const ViewTransform& view, const PaintState& state) const
{
    if (state.hot)
        return drawingPen(kHotColor, penWidth(view), Qt::DotLine);
    return drawingPen(shown(ForegroundColor), penWidth(view));
}

} // namespace orvand
