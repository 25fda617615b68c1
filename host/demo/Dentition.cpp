/*
 * Builds teeth from tables of measures and from shapes given in fractions of them, and softens
 * what is painted. quadrant() varies the measures by seed; the Tooth methods then turn one tooth's
 * numbers into closed paths in its own coordinates, by way of roundedShape(), taper() and
 * joined(). paintBlurred() stands apart: it runs a drawing callback on a smaller layer and
 * enlarges that onto the painter.
 */
#include "host/demo/Dentition.h"

#include <array>
#include <random>

namespace orvand {

namespace {

struct Measures {
    double width, crown, root;
};

using JawMeasures = std::array<Measures, 8>;

// Rows run from the midline outwards, and a row's index becomes the tooth's position.
constexpr JawMeasures kUpper{{{8.6, 10.5, 13},
                              {6.8, 9.2, 13},
                              {7.8, 10, 17},
                              {7.2, 8.4, 14},
                              {7, 8, 14},
                              {10.6, 7.6, 13},
                              {10, 7.2, 12},
                              {9, 6.8, 10.5}}};
constexpr JawMeasures kLower{{{5.4, 9, 12.5},
                              {5.9, 9.4, 13.5},
                              {7, 10.4, 15.5},
                              {7.2, 8.4, 14},
                              {7.4, 8, 14.5},
                              {11.4, 7.6, 14},
                              {10.8, 7.2, 13},
                              {10.4, 7, 11}}};

// Positions 3 to 6 are treated in 42 of 100 cases: 5 root fillings, 17 side fillings and 20 plain
// ones. A chance of 0.3 gives Filling.
Treatment treatmentOf(int position, double chance)
{
    if (position < 3 || position > 6 || chance > 0.42)
        return Treatment::None;
    if (chance < 0.05)
        return Treatment::RootFilling;
    return chance < 0.22 ? Treatment::SideFilling : Treatment::Filling;
}

/// Corners given as fractions of the tooth's width and of its crown's height.
QPainterPath crownPart(const Tooth& tooth, QList<QPointF> corners)
{
    for (QPointF& corner : corners)
        corner = {corner.x() * tooth.width, corner.y() * tooth.crown};
    return roundedShape(corners);
}

// Runs from left to right, since crownShape() goes on down the right side and back up the left.
QList<QPointF> bitingEdge(const Tooth& tooth)
{
    if (tooth.isMolar())
        return {{-0.44, 0.06}, {-0.27, -0.1}, {-0.03, 0.2}, {0.22, -0.09}, {0.44, 0.07}};
    if (tooth.position >= 2)
        return {{-0.44, 0.16}, {-0.2, 0.08}, {0, -0.08}, {0.2, 0.08}, {0.44, 0.16}};
    return {{-0.5, 0.08}, {-0.46, 0}, {0, -0.01}, {0.44, 0}, {0.5, 0.1}};
}

QPainterPath taper(const Tooth& tooth, double x, double top, double halfWidth, double tip)
{
    const double end = tooth.crown + tooth.root * tip;
    const double middle = tooth.crown + tooth.root * 0.55;
    // Molar roots part and then turn back in: for x = 2.2 the centre lies at 2.2 by the crown,
    // 2.97 at the middle and 2.42 at the tip. The bend is added to that, a quarter of it at the
    // middle and the whole at the tip.
    const double spread = x * 1.35 + tooth.bend * 0.25;
    const double apex = x * 1.1 + tooth.bend;
    return roundedShape({{x - halfWidth, top},
                         {x + halfWidth, top},
                         {x + halfWidth, tooth.crown + 1},
                         {spread + halfWidth * 0.78, middle},
                         {apex + halfWidth * 0.3, end},
                         {apex - halfWidth * 0.3, end},
                         {spread - halfWidth * 0.78, middle},
                         {x - halfWidth, tooth.crown + 1}});
}

/// Without the corners that make no visible difference; a wide pen is slow on each of them.
QPainterPath thinned(const QPainterPath& shape)
{
    constexpr double tolerance = 0.012;
    QPainterPath result;
    for (const QPolygonF& corners : shape.toSubpathPolygons()) {
        result.moveTo(corners.first());
        for (qsizetype i = 1; i + 1 < corners.size(); ++i) {
            const QPointF toCorner = corners[i] - result.currentPosition();
            const QPointF toNext = corners[i + 1] - result.currentPosition();
            // This is the corner's distance from the line that would bypass it, times that line's
            // length. Comparing products avoids dividing by a length that is zero where the next
            // corner coincides with the last one kept.
            const double area = std::abs(toCorner.x() * toNext.y() - toCorner.y() * toNext.x());
            if (area > tolerance * std::hypot(toNext.x(), toNext.y()))
                result.lineTo(corners[i]);
        }
        result.closeSubpath();
    }
    return result;
}

// Boolean operations flatten curves to whole units, which are far too coarse in millimetres.
QPainterPath joined(std::initializer_list<QPainterPath> parts)
{
    const QTransform fine = QTransform::fromScale(10, 10);
    QPainterPath whole;
    for (const QPainterPath& part : parts)
        whole |= fine.map(part);
    // Thinned after scaling back, as the tolerance is in millimetres.
    return thinned(fine.inverted().map(whole));
}

} // namespace

QPainterPath roundedShape(const QList<QPointF>& corners)
{
    // Corners are control points, so the curve touches the middle of each edge and cuts the
    // corners. The square (0,0), (2,0), (2,2), (0,2) starts at (0,1), bends towards (0,0) and
    // arrives at (1,0). The list must not be empty.
    QPainterPath path((corners.last() + corners.first()) / 2);
    for (qsizetype i = 0; i < corners.size(); ++i)
        path.quadTo(corners[i], (corners[i] + corners[(i + 1) % corners.size()]) / 2);
    return path;
}

QPainterPath Tooth::crownShape() const
{
    const double neck = isMolar() ? 0.41 : 0.35;
    // The corners at 0.53 round off to about half the width, so neighbours placed a width apart
    // just touch.
    return crownPart(*this, bitingEdge(*this) +
                                QList<QPointF>{{0.53, 0.38}, {neck, 1}, {0, 1.2}, {-neck, 1}, {-0.53, 0.38}});
}

QPainterPath Tooth::outline() const
{
    // Roots start halfway up the crown so that the parts overlap and join into one contour; left
    // separate, their strokes would cross the tooth.
    if (!isMolar())
        return joined({crownShape(), taper(*this, 0, crown * 0.5, width * 0.34, 1)});
    const QPainterPath trunk = crownPart(*this, {{-0.4, 0.4}, {0.4, 0.4}, {0.4, 1.4}, {0, 1.5}, {-0.4, 1.4}});
    return joined({crownShape(), trunk, taper(*this, -width * 0.22, crown * 0.5, width * 0.19, 1),
                   taper(*this, width * 0.22, crown * 0.5, width * 0.19, 0.95)});
}

QPainterPath Tooth::pulp() const
{
    // Uses the same bend as outline(), so the canals follow their roots, and stops 4% of the
    // root's length short of the tips.
    if (!isMolar())
        return taper(*this, 0, crown * 0.58, width * 0.085, 0.96);
    const QPainterPath chamber =
        crownPart(*this, {{-0.24, 0.55}, {0, 0.82}, {0.23, 0.6}, {0.24, 1.1}, {0, 1.1}, {-0.24, 1.1}});
    return joined({chamber, taper(*this, -width * 0.2, crown * 0.85, width * 0.04, 0.96),
                   taper(*this, width * 0.2, crown * 0.85, width * 0.04, 0.91)});
}

QPainterPath Tooth::filling() const
{
    if (treatment == Treatment::None)
        return {};
    if (treatment == Treatment::Filling)
        return crownPart(*this, {{-0.25, 0.04}, {0, 0.13}, {0.22, 0.04}, {0.22, 0.42}, {-0.22, 0.45}});
    return crownPart(*this, {{-0.2, 0.03},
                             {0, 0.12},
                             {0.42, 0.04},
                             {0.53, 0.36},
                             {0.46, 0.76},
                             {0.24, 0.74},
                             {0.22, 0.42},
                             {-0.2, 0.44}});
}

QList<Tooth> quadrant(Jaw jaw, Side side, unsigned seed)
{
    // A mouth takes four seeds, one for each quadrant: seed 1 uses 4 to 7, seed 2 uses 8 to 11.
    std::mt19937 random(seed * 4 + unsigned(jaw) * 2 + unsigned(side));
    const auto between = [&](double low, double high) {
        return low + (high - low) * double(random()) / double(std::mt19937::max());
    };
    QList<Tooth> teeth;
    double reached = 0;
    for (const Measures& measures : jaw == Jaw::Upper ? kUpper : kLower) {
        const int position = int(teeth.size());
        const double width = measures.width * between(0.98, 1.02);
        // Six numbers are drawn per tooth in a fixed order, the treatment's even where
        // treatmentOf() ignores it. Adding, removing or reordering a draw changes the teeth after
        // it, and so the mouth that a seed gives.
        teeth.append({.position = position,
                      .offset = reached + width / 2,
                      .width = width,
                      .crown = measures.crown * between(0.96, 1.04),
                      .root = measures.root * between(0.94, 1.08),
                      .tilt = between(-2, 2) - position * 0.7,
                      .bend = between(0, 0.6 + position * 0.3),
                      .treatment = treatmentOf(position, between(0, 1))});
        reached += width;
    }
    return teeth;
}

void paintBlurred(QPainter& painter, double blur, const std::function<void(QPainter&)>& draw)
{
    const QSize size = painter.window().size();
    QImage layer(size / std::max(1.0, blur / 3), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter coarse(&layer);
        coarse.setRenderHint(QPainter::Antialiasing);
        coarse.setPen(Qt::NoPen);
        // The layer has whole pixels, so the scale comes from its real size: 2976x1536 at a blur
        // of 60 is drawn at a twentieth, as 149x77 and not 148.8x76.8.
        coarse.scale(double(layer.width()) / size.width(), double(layer.height()) / size.height());
        coarse.setTransform(painter.transform(), true);
        draw(coarse);
    }
    // Several passes at unequal scales hide the grid of any one of them.
    const QList<double> scales =
        blur > 6 ? QList{blur, blur * 0.43, blur * 0.77, blur * 0.3} : QList{blur * 0.6};
    for (const double scale : scales)
        layer = layer.scaled(size / std::max(1.0, scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    // The layer is already in device pixels, so the painter's own transform must not apply a
    // second time.
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(painter.window(), layer);
    painter.restore();
}

} // namespace orvand
