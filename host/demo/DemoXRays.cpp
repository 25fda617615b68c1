/*
 * Draws X-rays of invented mouths in layers, from the bones to the film grain. A drawing function
 * describes what it shows in a View, in millimetres, and hands expose() a callback that paints its
 * bones; expose() sets the scale, adds the teeth and the grain, and turns the result grey. The
 * teeth come from quadrant() by seed, and what is drawn for one half of the mouth is mirrored by
 * onBothSides().
 */
#include "host/demo/DemoPictures.h"
#include "host/demo/Dentition.h"
#include "host/demo/film/Grain.h"

#include <QtMath>

namespace orvand {

namespace {

QColor grey(int level, int alpha = 255)
{
    return {level, level, level, alpha};
}

/// A part of the jaws laid flat. The origin is between the central incisors, and x is mirrored for
/// the patient's right, which an X-ray shows to the left.
struct View {
    QSize size;
    double pixelsPerMm;
    QPointF centre;
    double smile; ///< How much the plane of the bite curves upwards.
    // Height between the upper and lower biting edges; the jaws move apart by half of it each.
    double gap;
    QList<Jaw> jaws;
    unsigned seed;

    // Up is negative: with a smile of 0.0026 the bite lies 6.5 mm higher at 50 mm from the
    // midline.
    double biteAt(double x) const { return -smile * x * x; }
    double pixels(double millimetres) const { return millimetres * pixelsPerMm; }
};

// In `draw`, x grows away from the midline on both sides. The state is saved around it, so a clip
// or transform set for one half does not reach the other.
void onBothSides(QPainter& painter, const std::function<void(Side)>& draw)
{
    for (const Side side : {Side::Right, Side::Left}) {
        painter.save();
        painter.scale(side == Side::Right ? -1 : 1, 1);
        draw(side);
        painter.restore();
    }
}

void forEachTooth(QPainter& painter, const View& view, const std::function<void(const Tooth&)>& draw)
{
    onBothSides(painter, [&](Side side) {
        for (const Jaw jaw : view.jaws) {
            const double down = jaw == Jaw::Upper ? -1 : 1;
            for (const Tooth& tooth : quadrant(jaw, side, view.seed)) {
                painter.save();
                painter.translate(tooth.offset, view.biteAt(tooth.offset) + down * view.gap / 2);
                // The turn is the slope of biteAt() taken as an angle: at 50 mm and a smile of
                // 0.0026 it is -0.26 radians, about -15 degrees. Upper teeth take 0.3 of it, about
                // -4.5.
                painter.rotate(qRadiansToDegrees(-2 * view.smile * tooth.offset) * (down > 0 ? 1 : 0.3));
                // Flips the upper jaw, so that a tooth can be drawn with y towards the root in
                // both. The tilt comes after this and is mirrored with it.
                painter.scale(1, down);
                painter.rotate(tooth.tilt);
                const QRectF reach(-tooth.width, -1, 2 * tooth.width, tooth.crown + tooth.root + 2);
                if (painter.transform().mapRect(reach).intersects(painter.window()))
                    draw(tooth);
                painter.restore();
            }
        }
    });
}

// Leaves its clip set, so the caller must save and restore the painter, as forEachTooth() does.
void paintTooth(QPainter& painter, const Tooth& tooth)
{
    const QPainterPath outline = tooth.outline();
    painter.save();
    // Starts the lines around the root 1.6 mm below the crown. Outside the tooth the dark pen
    // reaches 0.21 mm and the light one 0.55 mm, half their widths; the dentine then covers the
    // inner halves.
    painter.setClipRect(QRectF(-20, tooth.crown + 1.6, 40, 40));
    painter.strokePath(outline, QPen(grey(215, 70), 1.1));
    painter.strokePath(outline, QPen(grey(30, 130), 0.42));
    painter.restore();

    QLinearGradient dentine(0, 0, 0, tooth.crown + tooth.root);
    dentine.setStops(
        {{0, grey(182, 245)}, {0.36, grey(160, 240)}, {0.5, grey(176, 225)}, {1, grey(150, 150)}});
    painter.fillPath(outline, dentine);

    // A round tooth is thinner, and so darker, at its edges; the enamel thins out towards the neck.
    painter.setClipPath(outline);
    // The clip keeps the inner half of each stroke. All four overlap in the outer 0.3 mm and just
    // the widest reaches 1.5 mm in, so the darkening fades inwards.
    for (const double width : {0.6, 1.2, 2.0, 3.0})
        painter.strokePath(outline, QPen(grey(40, 13), width));
    QLinearGradient enamel(0, 0, 0, tooth.crown);
    enamel.setStops({{0, grey(240, 95)}, {0.55, grey(240, 90)}, {1, grey(235, 0)}});
    for (const double width : {1.7, 2.3, 2.9})
        painter.strokePath(outline, QPen(enamel, width * (tooth.isFront() ? 0.6 : 1), Qt::SolidLine,
                                         Qt::RoundCap, Qt::RoundJoin));

    const QPainterPath pulp = tooth.pulp();
    const bool filled = tooth.treatment == Treatment::RootFilling;
    painter.strokePath(pulp, QPen(grey(60, 35), 0.5));
    painter.fillPath(pulp, filled ? grey(245, 225) : grey(55, 125));
    painter.fillPath(tooth.filling(), grey(253));
}

void paintAlveolarBone(QPainter& painter, const View& view, double depth)
{
    for (const Jaw jaw : view.jaws) {
        const double down = jaw == Jaw::Upper ? -1 : 1;
        QPolygonF band;
        for (double x = -72; x <= 72; x += 3) {
            // Crowns are shorter at the back, and the bone follows: its crest is 11.6 mm from the
            // bite at the midline and 9.1 mm from 45 mm outwards, plus half the gap.
            const double crest = 11.6 - std::min(std::abs(x), 45.0) * 0.055 + view.gap / 2;
            band.append({x, view.biteAt(x) + down * crest});
            band.prepend({x, view.biteAt(x) + down * depth});
        }
        painter.setBrush(grey(jaw == Jaw::Upper ? 100 : 108));
        painter.drawPolygon(band);
    }
}

void paintSoftTissue(QPainter& painter)
{
    painter.fillPath(roundedShape({{-118, -75}, {118, -75}, {112, 20}, {60, 66}, {-60, 66}, {-112, 20}}),
                     grey(52));
    painter.fillRect(QRectF(-13, -70, 26, 150), grey(150, 60));
    onBothSides(painter, [&](Side) {
        painter.fillPath(roundedShape({{50, -72}, {125, -72}, {125, -48}, {80, -50}}), grey(135));
        for (int vertebra = 0; vertebra < 5; ++vertebra) {
            painter.setBrush(grey(105));
            painter.drawRoundedRect(QRectF(111 - vertebra * 1.5, -30 + vertebra * 18, 20, 13), 3, 3);
        }
        painter.fillPath(roundedShape({{68, 42}, {92, 28}, {95, 33}, {72, 49}}), grey(95));
    });
    painter.fillPath(roundedShape({{-66, -12}, {0, -3}, {66, -12}, {40, 4}, {0, 10}, {-40, 4}}), grey(18));
}

void paintMandible(QPainter& painter)
{
    QPainterPath border({0, 45});
    border.cubicTo(35, 45, 62, 34, 86, 20);
    border.cubicTo(99, 12, 97, -12, 103, -42);
    // The border is kept apart from the half it begins, because it gets a stroke of its own.
    // Filling closes the half along the midline, where its mirror image meets it.
    QPainterPath half = border;
    half.cubicTo(108, -56, 92, -58, 93, -45);
    half.cubicTo(91, -30, 82, -29, 75, -47);
    half.cubicTo(69, -40, 76, -14, 66, -2);
    half.quadTo(40, 12, 0, 14);
    QPainterPath canal({86, -17});
    canal.cubicTo(78, 12, 55, 29, 25, 31);
    onBothSides(painter, [&](Side) {
        painter.fillPath(half, grey(116));
        painter.setClipPath(half);
        painter.strokePath(half, QPen(grey(200, 30), 2));
        painter.strokePath(border, QPen(grey(205, 120), 6.5));
        painter.strokePath(canal, QPen(grey(190, 45), 4.6, Qt::SolidLine, Qt::RoundCap));
        // The narrower dark pen leaves a light rim of 0.7 mm on either side of the canal.
        painter.strokePath(canal, QPen(grey(60, 105), 3.2, Qt::SolidLine, Qt::RoundCap));
    });
}

void paintMidface(QPainter& painter)
{
    QPainterPath palate({0, -31});
    palate.quadTo(40, -31, 68, -38);
    QPainterPath arch({50, -43});
    arch.cubicTo(62, -42, 72, -57, 90, -56);
    const QPainterPath sinus = roundedShape({{19, -54}, {60, -58}, {64, -32}, {44, -22}, {21, -29}});
    const QPainterPath orbit = roundedShape({{18, -80}, {58, -80}, {54, -55}, {24, -54}});
    const QPainterPath nose = roundedShape({{1.2, -66}, {12, -64}, {18, -36}, {9, -32}, {1.2, -33}});
    painter.fillPath(roundedShape({{-66, -85}, {66, -85}, {74, -22}, {0, -14}, {-74, -22}}), grey(102, 200));
    onBothSides(painter, [&](Side) {
        for (const QPainterPath& cavity : {sinus, orbit, nose}) {
            painter.fillPath(cavity, grey(40, 200));
            painter.strokePath(cavity, QPen(grey(185, 110), 0.9));
        }
        painter.fillPath(roundedShape({{6, -48}, {15, -47}, {14, -36}, {6, -37}}), grey(105, 170));
        painter.strokePath(palate, QPen(grey(205, 130), 1.9));
        painter.strokePath(arch, QPen(grey(175, 85), 7, Qt::SolidLine, Qt::RoundCap));
    });
}

QImage expose(const View& view, const std::function<void(QPainter&)>& paintBones)
{
    QImage film(view.size, QImage::Format_RGB32);
    film.fill(grey(14));
    QPainter painter(&film);
    painter.translate(view.size.width() / 2.0, view.size.height() / 2.0);
    painter.scale(view.pixelsPerMm, view.pixelsPerMm);
    painter.translate(-view.centre);

    // Grain mottles what is already there, so the order matters: three sizes fall on the bones
    // before the teeth exist, the last two on the teeth as well. addGrain() needs RGB32, so the
    // grey conversion waits until the end.
    paintBones(painter);
    addGrain(painter, view.pixels(4), 11, view.seed);
    addGrain(painter, view.pixels(0.8), 12, view.seed);
    addGrain(painter, view.pixels(0.33), 16, view.seed);
    paintBlurred(painter, view.pixelsPerMm > 20 ? 4 : 3, [&](QPainter& layer) {
        forEachTooth(layer, view, [&](const Tooth& tooth) { paintTooth(layer, tooth); });
    });
    addGrain(painter, view.pixels(1.7), 6, view.seed);
    addGrain(painter, 1.6, 11, view.seed);
    painter.end();
    return film.convertToFormat(QImage::Format_Grayscale8);
}

QImage intraOral(QSize size, QPointF centre, Side side, const QList<Jaw>& jaws, unsigned seed)
{
    centre.rx() *= side == Side::Right ? -1 : 1;
    const View view{size, kIntraOralPixelsPerMm, centre, 0.0008, 1, jaws, seed};
    return expose(view, [&](QPainter& painter) {
        // At 45 mm the bone ends well beyond the edge of the picture; the deepest view, of the
        // front teeth, reaches 32 mm.
        paintBlurred(painter, 16, [&](QPainter& layer) { paintAlveolarBone(layer, view, 45); });
    });
}

} // namespace

QImage demoPanoramic(unsigned seed)
{
    const View view{{2976, 1536}, kPanoramicPixelsPerMm, {0, -3}, 0.0026, 2, {Jaw::Upper, Jaw::Lower}, seed};
    return expose(view, [&](QPainter& painter) {
        paintBlurred(painter, 60, paintSoftTissue);
        paintBlurred(painter, 24, [&](QPainter& layer) { paintAlveolarBone(layer, view, 30); });
        paintBlurred(painter, 14, paintMidface);
        paintBlurred(painter, 10, paintMandible);
    });
}

QImage demoBitewing(Side side, unsigned seed)
{
    // The picture is 40 mm wide and so spans 21 to 61 mm from the midline. The bite has risen 1.3
    // mm at 41 mm, which the -1.4 follows.
    return intraOral({1200, 900}, {41, -1.4}, side, {Jaw::Upper, Jaw::Lower}, seed);
}

QImage demoPeriapical(Jaw jaw, Side side, Region region, unsigned seed)
{
    const double down = jaw == Jaw::Upper ? -1 : 1;
    // This view is 24 mm wide around 3 mm, so it reaches 9 mm across the midline and shows front
    // teeth of both sides.
    if (region == Region::Front)
        return intraOral({720, 1080}, {3, down * 14}, side, {jaw}, seed);
    return intraOral({1200, 900}, {region == Region::Molars ? 47.0 : 30.0, down * 12.5 - 1.3}, side, {jaw},
                     seed);
}

} // namespace orvand
