/*
 * Provides the drawing steps that annotations and drag frames share. beginDrawing belongs once at
 * the start of a saved painter state, because its shift adds up when repeated. drawDottedBox,
 * beginInverting and setPenColor leave their changes in the painter, so the caller has to save and
 * restore around them.
 */
#include "annotations/paint/Drawing.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/geometry/GrabHandles.h"
#include "annotations/geometry/ViewTransform.h"

#include <numbers>

namespace orvand {

namespace {

// Radius 9 with a pen 4 wide covers the ring from 7 to 11 pixels around the point.
void drawDoughnut(QPainter& painter, QPoint at)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(drawingPen(painter.pen().color(), 4));
    painter.drawEllipse(at, 9, 9);
    painter.restore();
}

// White dots over a solid black line keep the box visible on both dark and bright pictures.
void drawDottedBox(QPainter& painter, const QRect& rect)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(drawingPen(Qt::black, 1));
    drawBox(painter, rect);
    painter.setPen(drawingPen(Qt::white, 1, Qt::DotLine));
    drawBox(painter, rect);
}

} // namespace

void beginDrawing(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    painter.setBrush(Qt::NoBrush);
}

QPen drawingPen(const QColor& color, int width, Qt::PenStyle style)
{
    constexpr int kWidest = 2000;
    // Width 0 would be Qt's cosmetic pen, which ignores the painter's scale. With at least 1,
    // lines shrink along with a scaled page or thumbnail.
    return QPen(color, std::clamp(width, 1, kWidest), style, Qt::RoundCap, Qt::RoundJoin);
}

void setPenColor(QPainter& painter, const QColor& color)
{
    QPen pen = painter.pen();
    pen.setColor(color);
    painter.setPen(pen);
}

void beginInverting(QPainter& painter)
{
    // The difference from white is 255 minus the channel: 200 becomes 55. Mid greys change little.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    setPenColor(painter, Qt::white);
}

void drawBox(QPainter& painter, const QRect& rect)
{
    // A rectangle 10 wide from x = 0 gets its edges at 0 and 9; without the -1 the right one would
    // fall on 10, outside it.
    painter.drawRect(QRectF(rect).adjusted(0, 0, -1, -1));
}

void DrawMarker(QPainter& painter, TKCArrowTipStyle style, QPoint at, int lineWidth)
{
    using enum TKCArrowTipStyle;
    const auto drawStroke = [&](QPoint half) { painter.drawLine(at - half, at + half); };
    switch (style) {
    case atsNone:
        break;
    case atsSpear:
        // Passing the same point twice makes DrawArrowHead fall back to the upward direction.
        DrawArrowHead(painter, at, at, lineWidth, HeadPointing::IntoLine);
        break;
    case atsSquare:
        drawBox(painter, squareAround(at, 4));
        break;
    case atsCircle:
        painter.drawEllipse(QPointF(at), 4.5, 4.5);
        break;
    case atsCross:
        drawStroke({4, 4});
        drawStroke({4, -4});
        break;
    case atsPlusSign:
        drawStroke({4, 0});
        drawStroke({0, 4});
        break;
    case atsDoughnut:
        drawDoughnut(painter, at);
        break;
    }
}

void DrawArrowHead(QPainter& painter, QPoint tip, QPoint other, int lineWidth, HeadPointing pointing)
{
    using std::numbers::pi;
    if (pointing == HeadPointing::None)
        return;
    // This is the direction from the line past its tip; the negative size for Outward places the
    // wings back along the line. For tip (100,50), other (0,50) and width 1 the size is -9 and the
    // wings are (92,53) and (92,47). The size stops growing at width 9. The fill comes from the
    // brush the caller has set.
    const double beyond = tip == other ? -pi / 2 : std::atan2(tip.y() - other.y(), tip.x() - other.x());
    const int size = std::min(lineWidth + 8, 17) * (pointing == HeadPointing::IntoLine ? 1 : -1);
    const auto wing = [&](double angle) {
        return tip + ViewTransform::rounded(QPointF(std::cos(angle), std::sin(angle)) * size);
    };
    painter.drawPolygon(QPolygon{tip, wing(beyond - pi / 8), wing(beyond + pi / 8)});
}

void DrawGrabHandles(QPainter& painter, int by, const QRect& rect)
{
    const QRect frame = inset(rect, by);
    painter.save();
    drawDottedBox(painter, frame);
    painter.setPen(drawingPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (int i = 1; i <= kGrabHandleCount; ++i)
        drawBox(painter, GrabHandleRect(frame, TKCBorderPosition(i)));
    painter.restore();
}

void drawDragFrame(QPainter& painter, const QRect& frame)
{
    painter.save();
    beginDrawing(painter);
    drawDottedBox(painter, frame);
    DrawGrabHandles(painter, kGrabHandleHalfSize, frame);
    painter.restore();
}

} // namespace orvand
