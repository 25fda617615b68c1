/*
 * Paints a polyline with a marker on each point, edits its points and stores them with the marker
 * style. The points stay in image pixels and are converted for each painting.
 */
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"

#include "annotations/storage/BlobValues.h"

namespace orvand {

namespace {
constexpr int kVersion = 2;
}

bool TKCLineMouseSampleObjOnImg::removeVertex(int index)
{
    // Three points may lose one and leave a line of two; a line of two refuses, as does an index
    // out of range.
    if (points.size() < 3 || index < 0 || index >= points.size())
        return false;
    points.remove(index);
    return true;
}

void TKCLineMouseSampleObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                            const PaintState& state) const
{
    const QPolygon line = view.viewPixels(points);
    painter.setPen(linePen(view, state));
    painter.drawPolyline(line);
    // The markers take the colour that linePen chose but get a pen of their own.
    painter.setPen(drawingPen(painter.pen().color(), penWidth(view)));
    for (int i = 0; i < line.size(); ++i) {
        const bool hot = state.hot == AnnotationHit{AnnotationHit::Part::Vertex, i};
        painter.setBrush(hot ? kHotColor : shown(ForegroundColor));
        DrawMarker(painter, KCPointIndicator, line[i], LineWidth());
    }
}

void TKCLineMouseSampleObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    writePoints(out, points);
    writeOrdinal(out, KCPointIndicator);
}

void TKCLineMouseSampleObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    const int version = readLevelVersion(in, kVersion);
    if (version > 0)
        points = readPoints(in);
    // Version 1 ends after the points, so such a line keeps its default square markers.
    if (version > 1)
        KCPointIndicator = readOrdinal(in, TKCArrowTipStyle::atsDoughnut);
}

} // namespace orvand
