#pragma once
// Operations that move pixels: mirroring, rotation, fitting into a box and drawing stretched.
// Mirroring and rotation keep an alpha channel.

#include "imaging/pixels/PixelTypes.h"

class QPainter;

namespace orvand {

QImage FlipBitmapVertical(const QImage& source, const TEffectProgress& progress = {});
QImage FlipBitmapHorizontal(const QImage& source, const TEffectProgress& progress = {});

/// Clockwise for positive `quarters`; every pixel is kept.
QImage rotateQuarters(const QImage& source, int quarters, const TEffectProgress& progress = {});

/// Turns clockwise about `centre`; with `enlarge` the result is the turned bounding box.
QImage RotateBitmap(const QImage& source, int degrees, QPoint centre, bool enlarge, QRgb back,
                    const TEffectProgress& progress = {});

/// A picture of the size `box`, filled with `back`, with the source scaled into it.
QImage FitBitmapInBox(const QImage& source, QSize box, bool centre, QRgb back, bool keepSmall);

/// Averages and sharpens the picture down to fit a square; a picture that fits is only made 24-bit.
QImage ShrinkBitmapToBox(const QImage& source, int maxSide);

/// Draws the whole picture into `target`, smoothly scaled.
void StretchDrawBitmap(QPainter& painter, const QRect& target, const QImage& picture);

} // namespace orvand
