/*
 * Shows, hits, drags and stores a box kept in image coordinates. Each operation starts from
 * bounds, which converts the stored box to view pixels. The frame shown during a drag and the
 * final drag both come from dragFrame, so the box lands where the frame was, up to rounding to
 * stored pixels.
 */
#include "annotations/kinds/TKCBaseRECTObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/geometry/GrabHandles.h"
#include "annotations/paint/Drawing.h"
#include "annotations/storage/BlobValues.h"

namespace orvand {

namespace {

constexpr int kVersion = 2;

QSize scaled(QSize size, double scale)
{
    // No side shrinks to nothing: 3 pixels at a scale of 0.1 round to 0 and become 1.
    return {std::max(roundHalfEven(size.width() * scale), 1),
            std::max(roundHalfEven(size.height() * scale), 1)};
}

} // namespace

QRect TKCBaseRECTObjOnImg::bounds(const ViewTransform& view) const
{
    return {view.viewPixel(bounds100.topLeft()), scaled(bounds100.size(), sizeScale(view))};
}

QRect TKCBaseRECTObjOnImg::dragFrame(const AnnotationHit& grabbed, QPoint movement,
                                     const ViewTransform& view) const
{
    // A hit on anything but a handle becomes ordinal 0, bpNone, which moves the whole box.
    const auto handle = TKCBorderPosition(grabbed.part == AnnotationHit::Part::Handle ? grabbed.index : 0);
    const QRect frame = dragHandle(bounds(view), handle, movement);
    // Dragging the left edge of a box at x = 10, 20 wide, by 30 gives x = 40 and width -10, which
    // is turned into x = 30 and width 10.
    return {frame.x() + std::min(frame.width(), 0), frame.y() + std::min(frame.height(), 0),
            std::abs(frame.width()), std::abs(frame.height())};
}

std::optional<AnnotationHit> TKCBaseRECTObjOnImg::hitTest(QPoint point, const ViewTransform& view) const
{
    const QRect box = bounds(view);
    if (!box.contains(point))
        return std::nullopt;
    // The handles are centred half a handle inside the box, so that their squares end at its edges
    // and pass the test above.
    const TKCBorderPosition handle = GrabHandleAtPoint(inset(box, kGrabHandleHalfSize), point);
    if (handle == TKCBorderPosition::bpNone)
        return AnnotationHit{};
    return AnnotationHit{AnnotationHit::Part::Handle, int(handle)};
}

void TKCBaseRECTObjOnImg::drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view)
{
    const QRect before = bounds(view);
    const QRect frame = dragFrame(grabbed, movement, view);
    // A frame with no width or height is dropped and the box stays as it was.
    if (frame.isEmpty())
        return;
    bounds100.translate(view.imageDistance(frame.topLeft() - before.topLeft()));
    // A plain move must not touch the size, as the way through view pixels loses precision: at a
    // scale of 0.1 a width of 123 shows as 12 and would come back as 120.
    if (frame.size() != before.size())
        bounds100.setSize(scaled(frame.size(), 1 / sizeScale(view)));
}

void TKCBaseRECTObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                     const PaintState& state) const
{
    const QRect box = bounds(view);
    if (state.hot) {
        DrawGrabHandles(painter, BorderAreaWidth, box);
        return;
    }
    if (!ShowBorder)
        return;
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width and
    // height, hence the smaller rectangle.
    const QRectF outline = QRectF(box).adjusted(0, 0, -1, -1);
    if (KCObjStyle == RectangleShape)
        painter.drawRect(outline);
    else if (KCObjStyle == RoundedShape)
        painter.drawRoundedRect(outline, box.width() / 4.0, box.height() / 4.0);
    else if (KCObjStyle == EllipseShape)
        painter.drawEllipse(outline);
}

void TKCBaseRECTObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    // The version has to come first, since loading reads it before deciding on the rest.
    for (const int value : {kVersion, KCObjStyle, KCBalloonTipPosition, KCBalloonTipDirection})
        out.writeInteger(value);
    out.writeBoolean(ShowBorder);
}

void TKCBaseRECTObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    if (readLevelVersion(in, kVersion) <= 0)
        return;
    for (int* value : {&KCObjStyle, &KCBalloonTipPosition, &KCBalloonTipDirection})
        *value = in.readInteger();
    ShowBorder = in.readBoolean();
}

} // namespace orvand
