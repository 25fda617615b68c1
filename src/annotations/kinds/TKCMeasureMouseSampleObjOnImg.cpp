/*
 * Turns the points of a polyline into lengths, angles or an area, and paints the results beside
 * it. A value starts from the stored points, is scaled by unitsPerPixel and becomes text in label;
 * the view's points only decide where that text goes. When the user finishes adding points, their
 * number picks which values are shown. Saving and loading must go through the same fields in the
 * same order, because nothing in the stream names them.
 */
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/storage/BlobValues.h"
#include "core/util/Formats.h"

#include <QFontMetrics>

namespace orvand {

using enum TKCMeasureUnits;
using enum TKCShowMeasurements;

namespace {

constexpr int kVersion = 5;
// This radius and the label distance apply to points already converted for the view, so neither
// grows with the zoom.
constexpr int kPieRadius = 20;
constexpr int kLabelDistance = 28;
const QString kNoValue = "No value";

/// A colour that can be read on `color`, made by exchanging its hue, lightness and saturation.
QColor readableOn(const QColor& color)
{
    // Qt reports a hue of -1 for greys, which can't serve as a lightness, so they get two thirds
    // instead.
    constexpr float kHueOfGrey = 2.0f / 3;
    const float hue = color.hslHueF() < 0 ? kHueOfGrey : color.hslHueF();
    // Hue becomes lightness, lightness becomes saturation and saturation becomes hue. Pure red has
    // hue 0, so it turns into black.
    const QColor exchanged = QColor::fromHslF(color.hslSaturationF(), color.lightnessF(), hue);
    // The exchange can land close to the original. Mid-grey 128 becomes about (213, 127, 127),
    // whose grey value of 156 is only 28 away, so the choice falls to black or white below.
    if (std::abs(qGray(exchanged.rgb()) - qGray(color.rgb())) >= 48)
        return exchanged;
    return qGray(color.rgb()) < 128 ? Qt::white : Qt::black;
}

} // namespace

TKCMeasureMouseSampleObjOnImg::TKCMeasureMouseSampleObjOnImg()
{
    // No tip is atsNone and adBetween clears none, so these three calls don't undo each other.
    setKCFromTipStyle(TKCArrowTipStyle::atsDoughnut);
    setKCToTipStyle(TKCArrowTipStyle::atsDoughnut);
    setKCArrowDirection(TKCArrowDirection::adBetween);
}

void TKCMeasureMouseSampleObjOnImg::finishAdding(const ViewTransform&)
{
    // Two points give a length, three an angle, and four or more an area. Until this runs, or a
    // stored value is loaded, smBoth applies.
    KCShowMeasurements = points.size() == 2 ? smLength : points.size() == 3 ? smAngle : smArea;
    // Painting takes StartPointColor directly; this copy only matters for the font that is saved.
    storedFont_.FontColor = StartPointColor;
}

TKCMeasureUnits TKCMeasureMouseSampleObjOnImg::shownUnit() const
{
    return calibration.DPI > 0 && calibration.Zoom > 0 ? KCMeasureInUnit : muPixel;
}

double TKCMeasureMouseSampleObjOnImg::unitsPerPixel() const
{
    // shownUnit answers muPixel for an unusable calibration, so returning here keeps such a
    // calibration out of the division below.
    if (shownUnit() == muPixel)
        return 1;
    // At 72 pixels per inch, one pixel is 25.4 / 72 = 0.353 mm, so a line of 100 pixels reads
    // 35.28 mm.
    return (shownUnit() == muInch ? 1 : kMillimetresPerInch) / calibration.pixelsPerInch();
}

double TKCMeasureMouseSampleObjOnImg::MeasurementValue() const
{
    return points.size() < 2 ? -1 : polylineLength(points) * unitsPerPixel();
}

double TKCMeasureMouseSampleObjOnImg::AreaMeasurementValue() const
{
    if (points.size() < 3)
        return -1;
    // Works on a copy with the first point repeated at the end, which adds the closing side
    // without changing the annotation.
    QPolygon closed = points;
    closed.append(points.first());
    // An area needs the factor once for each dimension. At 72 pixels per inch, 10000 square pixels
    // are 10000 × 0.353 × 0.353, or about 1245 mm².
    return double(PolygonArea(closed)) * unitsPerPixel() * unitsPerPixel();
}

double TKCMeasureMouseSampleObjOnImg::angleAt(int vertex) const
{
    // Needs a neighbour on both sides, so vertex must lie between 1 and size - 2; the callers
    // ensure that. The sign is kept for the pie, and angleLabel drops it.
    return AngleBetweenLines(points[vertex - 1], points[vertex], points[vertex], points[vertex + 1]);
}

QString TKCMeasureMouseSampleObjOnImg::unitSuffix() const
{
    // The order must match TKCMeasureUnits, whose value is the index. The leading space is part of
    // the suffix, so hiding the unit hides the space too.
    constexpr const char* kSuffixes[] = {" mm", " inch", " pixels"};
    return kSuffixes[int(shownUnit())];
}

QString TKCMeasureMouseSampleObjOnImg::label(double value, int decimals, const QString& suffix) const
{
    // The number of decimals can come straight from a stored annotation, so it is held between 0
    // and 18 here.
    return formatFixed(value, std::clamp(decimals, 0, 18)) + (KCShowMeasureInUnit ? suffix : QString());
}

QString TKCMeasureMouseSampleObjOnImg::segmentLabel(int segment) const
{
    // Segment i joins points i and i + 1, so four points have segments 0 to 2.
    if (segment < 0 || segment + 1 >= points.size())
        return kNoValue;
    const double pixels = polylineLength({points[segment], points[segment + 1]});
    return label(pixels * unitsPerPixel(), LengthMeasurementDecimals, unitSuffix());
}

QString TKCMeasureMouseSampleObjOnImg::totalLabel() const
{
    return points.size() < 2 ? kNoValue
                             : "=" + label(MeasurementValue(), LengthMeasurementDecimals, unitSuffix());
}

QString TKCMeasureMouseSampleObjOnImg::angleLabel(int vertex) const
{
    // The first and the last point have only one neighbour and so no angle.
    if (vertex < 1 || vertex + 1 >= points.size())
        return kNoValue;
    return label(std::abs(angleAt(vertex)), DegreeMeasurementDecimals, "°");
}

QString TKCMeasureMouseSampleObjOnImg::areaLabel() const
{
    return points.size() < 3 ? kNoValue
                             : label(AreaMeasurementValue(), AreaMeasurementDecimals, unitSuffix() + "²");
}

void TKCMeasureMouseSampleObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                               const PaintState& state) const
{
    const QPolygon line = view.viewPixels(points);
    painter.setPen(linePen(view, state));
    if (KCShowMeasurements == smArea) {
        // The polygon closes itself on the screen, just as AreaMeasurementValue closes its copy of
        // the points.
        painter.setBrush(QBrush(shown(ForegroundColor), Qt::FDiagPattern));
        painter.drawPolygon(line);
    } else {
        painter.drawPolyline(line);
    }
    // While points are still being added, only the line or the hatched area appears, without
    // markers or labels.
    if (state.adding)
        return;
    // Must come before the inner markers, which use the pen and brush that it leaves behind. The
    // loop skips both ends, as they have their tips.
    paintTips(painter, line, view);
    for (int i = 1; i + 1 < line.size(); ++i)
        DrawMarker(painter, KCPointIndicator, line[i], LineWidth());
    paintLabels(painter, line);
}

void TKCMeasureMouseSampleObjOnImg::paintLabels(QPainter& painter, const QPolygon& line) const
{
    // Set before any label, because paintLabel measures its text with the painter's current font.
    painter.setFont(AnnotationText{.FontSize = 10}.font());
    if (KCShowMeasurements == smBoth || KCShowMeasurements == smLength) {
        for (int i = 0; i + 1 < line.size(); ++i)
            paintLabel(painter, segmentLabel(i), (line[i] + line[i + 1]) / 2, Qt::AlignHCenter);
        // With two points the single segment label already gives the total.
        if (line.size() >= 3)
            paintLabel(painter, totalLabel(), line.first(), Qt::AlignLeft);
    }
    if (KCShowMeasurements == smBoth || KCShowMeasurements == smAngle)
        for (int i = 1; i + 1 < line.size(); ++i)
            paintAngle(painter, line, i);
    if (KCShowMeasurements == smArea && line.size() >= 3)
        paintLabel(painter, areaLabel(), line.boundingRect().center(), Qt::AlignHCenter);
}

void TKCMeasureMouseSampleObjOnImg::paintAngle(QPainter& painter, const QPolygon& line, int vertex) const
{
    constexpr int kStepsPerDegree = 16;
    // The angles come from the image points, while the pie's place comes from the view's points.
    const double start = LineAngle(points[vertex - 1], points[vertex]);
    painter.setPen(drawingPen(HardVisability ? shown(StartPointColor) : markerColor(), 1));
    painter.setBrush(Qt::NoBrush);
    // Qt counts pie angles in sixteenths of a degree, so 90° is 1440. A positive span runs
    // counter-clockwise and a negative one clockwise.
    painter.drawPie(squareAround(line[vertex], kPieRadius), roundHalfEven(start * kStepsPerDegree),
                    roundHalfEven(angleAt(vertex) * kStepsPerDegree));
    paintLabel(painter, angleLabel(vertex), line[vertex], Qt::AlignLeft);
}

void TKCMeasureMouseSampleObjOnImg::paintLabel(QPainter& painter, const QString& text, QPoint at,
                                               Qt::Alignment side) const
{
    const QSize size = QFontMetrics(painter.font()).size(Qt::TextSingleLine, text);
    // AlignLeft puts the whole text to the left of the point: 40 pixels of text at x = 200 run
    // from 132 to 172. The gap of 28 exceeds the pie's radius of 20, so an angle's label clears
    // its pie.
    const int left = side == Qt::AlignLeft ? size.width() + kLabelDistance : size.width() / 2;
    const QRect area(at - QPoint(left, size.height() / 2), size);
    QColor color = shown(StartPointColor);
    if (HardVisability) {
        const QColor fill = shown(ForegroundColor);
        painter.setPen(drawingPen(color, 1));
        painter.setBrush(fill);
        drawBox(painter, area.adjusted(-5, -1, 5, 1));
        // Text in the colour of its own box would vanish, so only then is another colour worked
        // out.
        if (color == fill)
            color = readableOn(fill);
    }
    painter.setPen(color);
    painter.drawText(QRectF(area).translated(-0.5, -0.5), Qt::AlignCenter | Qt::TextDontClip, text);
}

void TKCMeasureMouseSampleObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    // The version follows the base class's fields and covers only the fields written below. A new
    // field belongs at the end, with a higher kVersion and a matching check in LoadPropsFromBlob.
    out.writeInteger(kVersion);
    writePoints(out, points);
    saveTips(out);
    writeOrdinal(out, KCMeasureInUnit);
    out.writeInteger(int(points.size())); // the limit of points, which a finished measurement has reached
    out.writeBoolean(KCShowMeasureInUnit);
    out.writeInteger(roundHalfEven(calibration.DPI));
    out.writeInteger(DegreeMeasurementDecimals);
    out.writeInteger(LengthMeasurementDecimals);
    writeOrdinal(out, KCPointIndicator);
    storedFont_.saveFont(out);
    out.writeString(UserText);
    writeOrdinal(out, KCShowMeasurements);
    out.writeInteger(AreaMeasurementDecimals);
}

void TKCMeasureMouseSampleObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    const int version = readLevelVersion(in, kVersion);
    if (version > 0) {
        points = readPoints(in);
        loadTips(in);
        KCMeasureInUnit = readOrdinal(in, muPixel);
        // Skips the stored limit of points, which mostPoints now answers; without this read, all
        // later fields would shift.
        in.readInteger();
        KCShowMeasureInUnit = in.readBoolean();
        calibration.DPI = in.readInteger();
        DegreeMeasurementDecimals = in.readInteger();
        LengthMeasurementDecimals = in.readInteger();
        KCPointIndicator = readOrdinal(in, TKCArrowTipStyle::atsDoughnut);
    }
    // Each later version added one item at the end, so older data simply stops sooner. Version 3,
    // for example, brings UserText but leaves KCShowMeasurements and AreaMeasurementDecimals as
    // they were.
    if (version > 1)
        storedFont_.loadFont(in);
    if (version > 2)
        UserText = in.readString();
    if (version > 3)
        KCShowMeasurements = readOrdinal(in, smArea);
    if (version > 4)
        AreaMeasurementDecimals = in.readInteger();
}

} // namespace orvand
