/*
 * Draws the demo's mouth photographs, one from the front and one of each jaw from above, in
 * millimetres around the picture's middle. photograph supplies the frame: background and scale,
 * then the caller's painting, then the light and a last grain on top. Both callers paint gums
 * first, then grain, then teeth, so the teeth cover the grain that roughens the gums. Teeth come
 * from quadrant and are placed by their offset; the right side is painted through a mirrored
 * painter.
 */
#include "host/demo/DemoPictures.h"
#include "host/demo/Dentition.h"
#include "host/demo/film/Grain.h"

#include <QtMath>

namespace orvand {

namespace {

constexpr QSize kPhotoSize{1500, 1000};
const QColor kGum(214, 122, 122);
const QColor kMucosa(150, 52, 62);

/// Draws in millimetres from the middle, then lights the scene as a ring flash does.
QImage photograph(double pixelsPerMm, unsigned seed, const std::function<void(QPainter&)>& draw)
{
    QImage photo(kPhotoSize, QImage::Format_RGB32);
    photo.fill(kMucosa);
    QPainter painter(&photo);
    painter.translate(photo.rect().center());
    painter.scale(pixelsPerMm, pixelsPerMm);
    draw(painter);
    // Light and grain are laid in pixels, so the millimetre scale has to go first. A corner is
    // about 901 pixels from the middle, just past the radius of 880, and gets the darkest stop.
    painter.resetTransform();
    QRadialGradient falloff(photo.rect().center(), 880);
    falloff.setStops({{0.3, Qt::transparent}, {0.75, QColor(40, 5, 10, 95)}, {1, QColor(20, 0, 5, 235)}});
    painter.fillRect(photo.rect(), falloff);
    addGrain(painter, 2, 7, seed);
    return photo;
}

// A shade of 100 leaves the colours as they are; a higher one darkens them.
QBrush enamel(QPointF light, double radius, int shade)
{
    QRadialGradient gradient(light, radius);
    gradient.setStops({{0, QColor(250, 246, 234).darker(shade)},
                       {0.55, QColor(238, 226, 200).darker(shade)},
                       {1, QColor(200, 172, 132).darker(shade)}});
    return gradient;
}

void paintFromTheFront(QPainter& painter, const Tooth& tooth, double mirror, double down)
{
    // The arch curves away from the camera, so the back teeth look narrow, short and dark.
    constexpr double archRadius = 27;
    // An offset of 30 millimetres is about 1 radian round the arch. The cap of 1.5 stays just
    // short of a quarter turn, beyond which the sine would fall and carry teeth back towards the
    // middle.
    const double angle = std::min(tooth.offset / (archRadius * 1.12), 1.5);
    // The sine flattens at the back, so past 32 millimetres a small extra shift keeps the teeth
    // from piling up.
    const double x = archRadius * 1.12 * std::sin(angle) + std::max(0.0, tooth.offset - 32) * 0.16;
    painter.save();
    painter.scale(mirror * (down > 0 ? 0.97 : 1), 1);
    // The upper teeth's origin lies 1.4 below the middle and the lower ones' 0.6 above it, which
    // makes the front teeth overlap. The squared term lifts the back teeth of both jaws: 2
    // millimetres at x = 25.
    painter.translate(x, (down > 0 ? -0.6 : 1.4) - x * x * 0.0032);
    // The cosine is held at 0.5 from about 60 degrees on, so a back tooth does not shrink to a
    // line. A negative down turns the tooth over for the upper jaw.
    painter.scale(std::max(std::cos(angle), 0.5) * 1.03, down * (1 - tooth.offset * 0.003));
    const QPainterPath crown = tooth.crownShape();
    painter.strokePath(crown, QPen(QColor(90, 25, 30, 130), 0.35));
    painter.fillPath(crown, enamel({-0.5, tooth.crown * 0.35}, tooth.crown * 0.85, 100 + tooth.position * 4));
    painter.setBrush(QColor(255, 255, 255, 42));
    // The faint ellipses lie inside one another and add up, so the glint is brightest in its
    // middle.
    for (const double size : {1.0, 0.7, 0.45})
        painter.drawEllipse(QPointF(-tooth.width * 0.17, tooth.crown * 0.55), size * 0.7, size * 2.2);
    painter.restore();
}

void paintFromAbove(QPainter& painter, const Tooth& tooth)
{
    // Slightly more than half the width, so neighbours overlap a little: an 8 millimetre tooth is
    // drawn 8.48 wide.
    const double w = tooth.width * 0.53;
    const double d = tooth.isFront() ? 3.5 : tooth.isMolar() ? 5.5 : 4.6;
    const QPainterPath top = roundedShape({{-w, -d * 0.7},
                                           {-w * 0.4, -d * 1.05},
                                           {w * 0.5, -d * 1.05},
                                           {w, -d * 0.6},
                                           {w * 0.9, d * 0.6},
                                           {w * 0.3, d * 1.1},
                                           {-w * 0.4, d * 1.05},
                                           {-w * 0.9, d * 0.6}});
    painter.strokePath(top, QPen(QColor(110, 35, 40, 120), 0.6));
    painter.fillPath(top, enamel({0, -d * 0.3}, d * 1.6, 100 + tooth.position));

    QPainterPath fissure({-w * 0.62, tooth.isFront() ? -d * 0.35 : 0});
    fissure.cubicTo(-w * 0.2, -d * 0.35, w * 0.2, tooth.isFront() ? -d * 0.6 : d * 0.25, w * 0.62,
                    tooth.isFront() ? -d * 0.35 : 0);
    if (tooth.isMolar()) {
        fissure.moveTo(-w * 0.1, -d * 0.75);
        fissure.cubicTo(w * 0.2, -d * 0.2, -w * 0.25, d * 0.2, w * 0.15, d * 0.7);
    }
    const auto stroke = [&](const QColor& colour, double width) {
        painter.strokePath(fissure, QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    };
    // Faint strokes of falling width add up to a groove that is darkest along its centre.
    for (const double width : {2.4, 1.5, 0.7})
        stroke(QColor(175, 135, 80, 32), width);
    if (tooth.treatment != Treatment::None)
        stroke(QColor(112, 112, 116), 1.7);
    else if (!tooth.isFront())
        stroke(QColor(125, 85, 45, 150), 0.2);
}

} // namespace

QImage demoFrontalPhoto(unsigned seed)
{
    return photograph(20, seed, [&](QPainter& painter) {
        paintBlurred(painter, 50, [](QPainter& layer) {
            layer.fillPath(roundedShape({{-40, -17}, {0, -23}, {40, -17}, {38, 13}, {0, 22}, {-38, 13}}),
                           kGum);
        });
        addGrain(painter, 30, 9, seed);
        addGrain(painter, 5, 9, seed);
        paintBlurred(painter, 2.5, [&](QPainter& layer) {
            layer.fillPath(roundedShape({{-40, -7}, {0, -2}, {40, -7}, {38, 0}, {0, 4}, {-38, 0}}),
                           QColor(45, 12, 16));
            // What is painted later covers what is there, so the upper teeth overlap the lower
            // ones, and each quadrant is painted from the end of its list.
            for (const Jaw jaw : {Jaw::Lower, Jaw::Upper}) {
                for (const Side side : {Side::Right, Side::Left}) {
                    const QList<Tooth> teeth = quadrant(jaw, side, seed).first(7);
                    for (auto tooth = teeth.rbegin(); tooth != teeth.rend(); ++tooth)
                        paintFromTheFront(layer, *tooth, side == Side::Right ? -1 : 1,
                                          jaw == Jaw::Upper ? -1 : 1);
                }
            }
        });
    });
}

QImage demoOcclusalPhoto(Jaw jaw, unsigned seed)
{
    QPainterPath arch({0, -21});
    arch.cubicTo(jaw == Jaw::Upper ? 19 : 15, -21, 25, 0, 27, 34);
    const QImage photo = photograph(16, seed, [&](QPainter& painter) {
        paintBlurred(painter, 40, [&](QPainter& layer) {
            layer.setBrush(jaw == Jaw::Upper ? QColor(222, 150, 142) : QColor(188, 92, 104));
            layer.drawEllipse(QPointF(0, 12), 22, 30);
            layer.strokePath(arch, QPen(kGum, 17, Qt::SolidLine, Qt::RoundCap));
            // The mirroring lasts for the rest of this layer, so anything painted after this
            // stroke would be mirrored too.
            layer.scale(-1, 1);
            layer.strokePath(arch, QPen(kGum, 17, Qt::SolidLine, Qt::RoundCap));
        });
        addGrain(painter, 26, 12, seed);
        addGrain(painter, 5, 9, seed);
        paintBlurred(painter, 2.5, [&](QPainter& layer) {
            for (const Side side : {Side::Right, Side::Left}) {
                for (const Tooth& tooth : quadrant(jaw, side, seed).first(7)) {
                    // Turns millimetres along the curve into the curve's own parameter, which does
                    // not advance evenly with length.
                    const double along = arch.percentAtLength(tooth.offset);
                    layer.save();
                    layer.scale(side == Side::Right ? -1 : 1, 1);
                    layer.translate(arch.pointAtPercent(along));
                    // Qt measures a path's angle anticlockwise but rotates clockwise, hence the
                    // minus. The tooth's x axis then follows the arch and its negative y points
                    // outwards.
                    layer.rotate(-arch.angleAtPercent(along));
                    paintFromAbove(layer, tooth);
                    layer.restore();
                }
            }
        });
    });
    // Both jaws are painted with the front teeth at the top; the lower one is then flipped so that
    // they end up at the bottom.
    return photo.mirrored(false, jaw == Jaw::Lower);
}

} // namespace orvand
