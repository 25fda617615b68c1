/*
 * Lays out, resizes, paints and stores an arrow whose second point carries a text box. The box has
 * no stored position: textRect derives it on each call from that point, the connecting handle, the
 * box width and the height of the text. Moving a point or the whole arrow therefore moves the box
 * too, and may hang it by another handle.
 */
#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/storage/BlobValues.h"

#include <QFontMetrics>

namespace orvand {

using enum TKCBorderPosition;

namespace {
// Version 2 added the four box edges at the end of the level.
constexpr int kVersion = 2;
constexpr int kTextMargin = 4;
} // namespace

TKCArrowMemoMouseSampleObjOnImg::TKCArrowMemoMouseSampleObjOnImg()
{
    setKCToTipStyle(TKCArrowTipStyle::atsSquare);
}

QRect TKCArrowMemoMouseSampleObjOnImg::textRect(const ViewTransform& view) const
{
    const QRect box(0, 0, boxWidth_, text.height(boxWidth_ - 2 * kTextMargin) + 2 * kTextMargin);
    // Shifts the box so that its connecting handle falls on the second point. A 100 x 28 box hung
    // by bpLeftMiddle has that handle at (0, 14), so its top lies 14 pixels above the point.
    return box.translated(view.viewPixel(points.value(1)) - GrabHandlePoint(box, connectCorner_));
}

QRect TKCArrowMemoMouseSampleObjOnImg::textArea(const ViewTransform& view) const
{
    return inset(textRect(view), kTextMargin);
}

void TKCArrowMemoMouseSampleObjOnImg::chooseConnectCorner(const ViewTransform& view)
{
    // The comparison uses the box as it hangs now, by the old handle, so the outcome can depend on
    // the previous choice. With a 100 x 28 box at (200, 100), a first point at (50, 110) is left
    // of it and level with it, which gives bpLeftMiddle.
    const QRect box = textRect(view);
    const QPoint target = view.viewPixel(points.value(0));
    const bool toTheRight = target.x() > box.x();
    const bool below = target.y() > box.y();
    if (toTheRight && target.x() < box.x() + box.width())
        connectCorner_ = below ? bpBottomMiddle : bpTopMiddle;
    else if (!below)
        connectCorner_ = toTheRight ? bpRightTop : bpLeftTop;
    else if (target.y() < box.y() + box.height())
        connectCorner_ = toTheRight ? bpRightMiddle : bpLeftMiddle;
    else
        connectCorner_ = toTheRight ? bpRightBottom : bpLeftBottom;
}

std::optional<AnnotationHit> TKCArrowMemoMouseSampleObjOnImg::hitTest(QPoint point,
                                                                      const ViewTransform& view) const
{
    if (points.size() < 2)
        return std::nullopt;
    // The second point lies under the connecting handle and its hit square is larger, so grabbing
    // there moves the point and does not resize the box.
    if (const auto onLine = PolylineAnnotation::hitTest(point, view))
        return onLine;
    const QRect box = textRect(view);
    if (const TKCBorderPosition handle = GrabHandleAtPoint(box, point); handle != bpNone)
        return AnnotationHit{AnnotationHit::Part::Handle, int(handle)};
    if (box.contains(point))
        return AnnotationHit{AnnotationHit::Part::Text};
    return std::nullopt;
}

void TKCArrowMemoMouseSampleObjOnImg::drag(const AnnotationHit& grabbed, QPoint movement,
                                           const ViewTransform& view)
{
    // A grab on the text itself moves nothing.
    if (grabbed.part == AnnotationHit::Part::Handle) {
        resizeBox(TKCBorderPosition(grabbed.index), movement, view);
    } else if (grabbed.part != AnnotationHit::Part::Text) {
        PolylineAnnotation::drag(grabbed, movement, view);
        chooseConnectCorner(view);
    }
}

void TKCArrowMemoMouseSampleObjOnImg::resizeBox(TKCBorderPosition handle, QPoint movement,
                                                const ViewTransform& view)
{
    const QRect before = textRect(view);
    QRect box = dragHandle(before, handle, movement);
    // The box stays at least as wide as an X. What is lacking is added at the edge that was
    // dragged: the right one if the left edge has not moved, otherwise the left one.
    const int lacking = QFontMetrics(text.font()).horizontalAdvance('X') - box.width();
    if (lacking > 0)
        box = dragHandle(box, handle, {box.x() == before.x() ? lacking : -lacking, 0});
    // Only the width is kept, as the height follows from the text. The second point then moves
    // along with the connecting handle: for a box hung by bpLeftMiddle, pulling the left edge out
    // by 20 moves the point by 20 and leaves the right edge in place.
    boxWidth_ = box.width();
    points[1] +=
        view.imageDistance(GrabHandlePoint(box, connectCorner_) - GrabHandlePoint(before, connectCorner_));
}

void TKCArrowMemoMouseSampleObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                                 const PaintState& state) const
{
    const QPolygon line = view.viewPixels(points);
    painter.setPen(linePen(view, state));
    painter.drawPolyline(line);
    // While points are still being clicked in, only the bare line shows.
    if (state.adding || line.size() < 2)
        return;
    paintTips(painter, line, view);

    const QRect box = textRect(view);
    painter.setPen(drawingPen(markerColor(), 1));
    painter.setBrush(Qt::NoBrush);
    drawBox(painter, box);
    using enum AnnotationHit::Part;
    if (state.hot && (state.hot->part == Handle || state.hot->part == Text))
        DrawGrabHandles(painter, 0, box);
    if (!state.editingText)
        text.paint(painter, inset(box, kTextMargin), shown(text.FontColor));
}

void TKCArrowMemoMouseSampleObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    writePoints(out, points);
    writeOrdinal(out, connectCorner_);
    saveTips(out);
    text.save(out);
    const QRect box = textRect({});
    // The far edges are x + width and y + height, not QRect's right() and bottom(), which are one
    // less. Loading subtracts the left edge from the right one and gets the exact width back.
    for (const int edge : {box.x(), box.y(), box.x() + box.width(), box.y() + box.height()})
        out.writeInteger(edge);
}

void TKCArrowMemoMouseSampleObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    const int version = readLevelVersion(in, kVersion);
    if (version > 0) {
        points = readPoints(in);
        connectCorner_ = readOrdinal(in, bpLeftMiddle);
        loadTips(in);
        text.load(in);
    }
    if (version > 1) {
        // Left, top, right and bottom, as they were on the screen: only the width still holds.
        const std::array edges{readCoordinate(in), readCoordinate(in), readCoordinate(in),
                               readCoordinate(in)};
        boxWidth_ = std::max(edges[2] - edges[0], 1);
    }
}

} // namespace orvand
