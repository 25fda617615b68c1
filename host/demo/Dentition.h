// The teeth of an imagined mouth, and the canvas effects that the drawn pictures share.
// Lengths are millimetres. A tooth's origin is the middle of its biting edge; y grows towards the root.
#pragma once

#include "host/demo/DemoPictures.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace orvand {

enum class Treatment { None, Filling, SideFilling, RootFilling };

struct Tooth {
    int position = 0;  ///< 0 is the central incisor, 7 the wisdom tooth.
    double offset = 0; ///< From the midline to the tooth's middle, along the arch.
    double width = 0;
    double crown = 0;
    double root = 0;
    double tilt = 0; ///< Degrees.
    double bend = 0; ///< How far the root tips lean away from the midline.
    Treatment treatment = Treatment::None;

    bool isMolar() const { return position >= 5; }
    bool isFront() const { return position <= 2; }

    QPainterPath crownShape() const;
    QPainterPath outline() const;
    QPainterPath pulp() const;
    QPainterPath filling() const;
};

QList<Tooth> quadrant(Jaw jaw, Side side, unsigned seed);

/// A closed curve that rounds the corners of the polygon.
QPainterPath roundedShape(const QList<QPointF>& corners);

/// Draws at a coarser scale and enlarges, which blurs by about `blur` pixels.
void paintBlurred(QPainter& painter, double blur, const std::function<void(QPainter&)>& draw);

} // namespace orvand
