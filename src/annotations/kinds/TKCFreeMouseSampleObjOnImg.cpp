/*
 * Holds free-hand strokes that are hit, dragged, painted and removed one by one, by their index in
 * strokes. A hit carries that index to drag and to painting, so removing a stroke makes hits on it
 * and on later strokes stale. Points are stored in image pixels and converted to view pixels for
 * each test and each painting.
 */
#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/paint/Drawing.h"
#include "annotations/storage/BlobValues.h"

namespace orvand {

namespace {

constexpr int kVersion = 1;

bool isNearStroke(const QPolygon& stroke, QPoint point, int tolerance)
{
    for (int i = 0; i < stroke.size(); ++i) {
        if (squareAround(stroke[i], tolerance).contains(point))
            return true;
        // The squares around the points already cover a short step.
        const QPoint step = stroke[i] - stroke[std::max(i - 1, 0)];
        // For the first point the step is (0, 0), so this condition fails before stroke[i - 1]
        // could reach index -1. With a tolerance of 5, a step of (3, 5) is skipped and one of (3,
        // 6) is tested as a segment.
        if (std::max(std::abs(step.x()), std::abs(step.y())) > tolerance &&
            PointNearSegment(stroke[i - 1], stroke[i], point, tolerance))
            return true;
    }
    return false;
}

} // namespace

void FreeHandStroke::paint(QPainter& painter, const ViewTransform& view, const QColor& color) const
{
    painter.setPen(drawingPen(color, PenWidth));
    // A polyline of one point draws nothing, so a single click needs drawPoint to be seen.
    if (points.size() == 1)
        painter.drawPoint(view.viewPixel(points.first()));
    else
        painter.drawPolyline(view.viewPixels(points));
}

bool TKCFreeMouseSampleObjOnImg::removeStroke(int index)
{
    if (index < 0 || index >= int(strokes.size()))
        return false;
    strokes.erase(strokes.begin() + index);
    return true;
}

std::optional<AnnotationHit> TKCFreeMouseSampleObjOnImg::hitTest(QPoint point,
                                                                 const ViewTransform& view) const
{
    // Where strokes cross, the one with the lowest index is hit.
    for (int i = 0; i < int(strokes.size()); ++i)
        if (isNearStroke(view.viewPixels(strokes[i].points), point, kLineHitTolerance + LineWidth()))
            return AnnotationHit{AnnotationHit::Part::Stroke, i};
    return std::nullopt;
}

void TKCFreeMouseSampleObjOnImg::drag(const AnnotationHit& grabbed, QPoint movement,
                                      const ViewTransform& view)
{
    // Moves just the grabbed stroke. An index that no longer exists makes at() throw.
    strokes.at(grabbed.index).points.translate(view.imageDistance(movement));
}

void TKCFreeMouseSampleObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                            const PaintState& state) const
{
    // -1 matches no stroke, so without a hot one the loop paints them all.
    const int hot = state.hot ? state.hot->index : -1;
    for (int i = 0; i < int(strokes.size()); ++i)
        if (i != hot)
            strokes[i].paint(painter, view, shown(strokes[i].Color));
    // The hot stroke comes last, so that no other stroke is painted over it or after inverting has
    // begun.
    if (hot >= 0 && hot < int(strokes.size())) {
        beginInverting(painter);
        strokes[hot].paint(painter, view, Qt::white);
    }
}

void TKCFreeMouseSampleObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    // The count goes ahead of the strokes, because loading sizes the vector before it reads the
    // first one.
    out.writeInteger(int(strokes.size()));
    for (const FreeHandStroke& stroke : strokes) {
        writePoints(out, stroke.points);
        writeColor(out, stroke.Color);
        out.writeInteger(stroke.PenWidth);
        out.writeInteger(stroke.ScalingFactor);
    }
    writeColor(out, RightMouseBtnColor);
}

void TKCFreeMouseSampleObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    if (readLevelVersion(in, kVersion) <= 0)
        return;
    constexpr int kLeastBytesPerStroke = 8;
    strokes.resize(in.readCount(kLeastBytesPerStroke));
    // The braces read from left to right into the fields in their declared order, which is also
    // the order of writing. Reordering the fields of FreeHandStroke would break stored data.
    for (FreeHandStroke& stroke : strokes)
        stroke = {readPoints(in), readColor(in), in.readInteger(), in.readInteger()};
    RightMouseBtnColor = readColor(in);
}

} // namespace orvand
