#pragma once
// The pens, markers, arrow heads and handles that all annotations are drawn with.
// Sizes are view pixels: they do not follow the zoom.

#include <QPainter>

namespace orvand {

enum class TKCArrowTipStyle { atsNone, atsSpear, atsSquare, atsCircle, atsCross, atsPlusSign, atsDoughnut };

/// The colour of an annotation under the mouse.
inline const QColor kHotColor = Qt::blue;

/// Smooth lines through the middles of the pixels, and no brush.
void beginDrawing(QPainter& painter);

QPen drawingPen(const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine);
void setPenColor(QPainter& painter, const QColor& color);

/// From here on the pen inverts what it covers, so that it shows on any picture. Screen only.
void beginInverting(QPainter& painter);

/// The outline lies on the rectangle's outermost pixels.
void drawBox(QPainter& painter, const QRect& rect);

/// With the painter's pen and brush. A spear stands on the point and opens upwards.
void DrawMarker(QPainter& painter, TKCArrowTipStyle style, QPoint at, int lineWidth);

enum class HeadPointing { None, Outward, IntoLine };

/// A filled head with its tip on the line's end `tip`; `other` is the next point of the line.
void DrawArrowHead(QPainter& painter, QPoint tip, QPoint other, int lineWidth, HeadPointing pointing);

/// A black and white frame with eight handles, `by` pixels inside the rectangle.
void DrawGrabHandles(QPainter& painter, int by, const QRect& rect);

/// The frame that shows where a box will land.
void drawDragFrame(QPainter& painter, const QRect& frame);

} // namespace orvand
