/*
 * Keeps two tip styles and a direction for the ends of a polyline, and paints and stores them. The
 * direction selects a row of the table below, which tells each end where its arrow head points.
 */
#include "annotations/kinds/TippedAnnotation.h"

#include "annotations/storage/BlobValues.h"

namespace orvand {

using enum TKCArrowDirection;
using enum TKCArrowTipStyle;

namespace {

struct Heads {
    HeadPointing first;
    HeadPointing last;
};

// Indexed by the value of TKCArrowDirection, so the rows must keep that enum's order. In adFromTo
// the first head points into the line and the last away from it, so both point the same way.
constexpr Heads kHeadsByDirection[] = {
    {HeadPointing::IntoLine, HeadPointing::Outward},  // adFromTo
    {HeadPointing::Outward, HeadPointing::IntoLine},  // adToFrom
    {HeadPointing::None, HeadPointing::Outward},      // adFrom
    {HeadPointing::Outward, HeadPointing::None},      // adTo
    {HeadPointing::Outward, HeadPointing::Outward},   // adBetween
    {HeadPointing::IntoLine, HeadPointing::IntoLine}, // adExcept
    {HeadPointing::None, HeadPointing::None},         // adNone
};

} // namespace

void TippedAnnotation::setKCFromTipStyle(TKCArrowTipStyle style)
{
    fromTip_ = style;
    // Without a first tip, only adFrom (a head on the last point alone) or adNone can still fit.
    if (style == atsNone)
        direction_ = toTip_ == atsNone ? adNone : adFrom;
}

void TippedAnnotation::setKCToTipStyle(TKCArrowTipStyle style)
{
    toTip_ = style;
    if (style == atsNone)
        direction_ = fromTip_ == atsNone ? adNone : adTo;
}

void TippedAnnotation::setKCArrowDirection(TKCArrowDirection direction)
{
    direction_ = direction;
    // Clears the fields directly, because the tip setters would choose a direction of their own.
    if (direction == adFrom || direction == adNone)
        fromTip_ = atsNone;
    if (direction == adTo || direction == adNone)
        toTip_ = atsNone;
}

QColor TippedAnnotation::markerColor() const
{
    return shown(TipsFollowForegroundColor ? ForegroundColor : StartPointColor);
}

void TippedAnnotation::paintTips(QPainter& painter, const QPolygon& line, const ViewTransform& view) const
{
    const auto paintTip = [&](TKCArrowTipStyle style, QPoint end, QPoint next, HeadPointing pointing) {
        // Only a spear has a direction; the other markers ignore the neighbouring point and the
        // pointing.
        if (style == atsSpear)
            DrawArrowHead(painter, end, next, LineWidth(), pointing);
        else
            DrawMarker(painter, style, end, LineWidth());
    };
    const Heads heads = kHeadsByDirection[int(direction_)];
    painter.setPen(drawingPen(markerColor(), penWidth(view)));
    painter.setBrush(markerColor());
    // A line of one point has no neighbour, so the point stands in for it.
    if (!line.isEmpty())
        paintTip(fromTip_, line.first(), line.value(1, line.first()), heads.first);
    if (line.size() < 2)
        return;
    if (!TipsFollowForegroundColor)
        setPenColor(painter, shown(EndPointColor));
    paintTip(toTip_, line.last(), line[line.size() - 2], heads.last);
    // The measurement draws its inner markers next and relies on this colour.
    setPenColor(painter, markerColor());
}

void TippedAnnotation::saveTips(PropertyWriter& out) const
{
    writeOrdinal(out, fromTip_);
    writeOrdinal(out, toTip_);
    writeOrdinal(out, direction_);
    writeColor(out, StartPointColor);
    writeColor(out, EndPointColor);
    out.writeBoolean(TipsFollowForegroundColor);
}

void TippedAnnotation::loadTips(PropertyReader& in)
{
    // Bypasses the setters, which could change one stored value to suit another. The order is that
    // of saveTips.
    fromTip_ = readOrdinal(in, atsDoughnut);
    toTip_ = readOrdinal(in, atsDoughnut);
    direction_ = readOrdinal(in, adNone);
    StartPointColor = readColor(in);
    EndPointColor = readColor(in);
    TipsFollowForegroundColor = in.readBoolean();
}

} // namespace orvand
