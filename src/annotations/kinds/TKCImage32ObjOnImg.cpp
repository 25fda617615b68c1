/*
 * Shows a stamp whose size comes from its picture, the zoom and a size factor, while bounds100
 * gives only its position. Painting and hit testing both go through bounds, so they agree on the
 * size. There are no handles: a drag only moves the stamp, and the two slider functions convert
 * between a slider position and the factor.
 */
#include "annotations/kinds/TKCImage32ObjOnImg.h"

#include "annotations/storage/BlobValues.h"

namespace orvand {

namespace {

constexpr int kVersion = 2;
constexpr int kSliderRange = 300;
constexpr double kSmallestPercent = 30;
constexpr double kLargestReduction = 100 - kSmallestPercent;

double shownPercent(int sizeFactor, double zoomPercent)
{
    // A positive factor adds percentage points to the zoom: 50 at a zoom of 200 shows 250 percent.
    if (sizeFactor >= 0)
        return zoomPercent + std::min(sizeFactor, kSliderRange);
    // A negative factor goes a share of the way down to 30 percent: -35 is half of 70, so a zoom
    // of 100 shows 65. A zoom already below 30 is left alone.
    const double share = std::min(-sizeFactor / kLargestReduction, 1.0);
    return zoomPercent - share * std::max(zoomPercent - kSmallestPercent, 0.0);
}

} // namespace

int TKCImage32ObjOnImg::sizeFactorOfSlider(int position)
{
    // The 300 negative positions fall onto 70 factors, so -150 gives -35, while -1 rounds to 0 and
    // does not come back as -1.
    return position >= 0 ? position : roundHalfEven(position * kLargestReduction / kSliderRange);
}

int TKCImage32ObjOnImg::sliderOfSizeFactor(int sizeFactor)
{
    const int position =
        sizeFactor >= 0 ? sizeFactor : roundHalfEven(sizeFactor / kLargestReduction * kSliderRange);
    return std::clamp(position, -kSliderRange, kSliderRange);
}

QRect TKCImage32ObjOnImg::storedBounds() const
{
    // The margin is added on both sides, hence twice the border.
    return {bounds100.topLeft(), FrontBmp().size() + QSize(2 * kBorder, 2 * kBorder)};
}

QRect TKCImage32ObjOnImg::bounds(const ViewTransform& view) const
{
    const double scale = shownPercent(SizeFactor, view.scale * 100) / 100;
    const auto scaled = [&](int length) { return std::max(roundHalfEven(length * scale), 1); };
    const QRect stored = storedBounds();
    return {view.viewPixel(stored.topLeft()), QSize(scaled(stored.width()), scaled(stored.height()))};
}

std::optional<AnnotationHit> TKCImage32ObjOnImg::hitTest(QPoint point, const ViewTransform& view) const
{
    return catchesMouse(bounds(view), point) ? std::optional(AnnotationHit{}) : std::nullopt;
}

void TKCImage32ObjOnImg::drag(const AnnotationHit&, QPoint movement, const ViewTransform& view)
{
    bounds100.translate(view.imageDistance(movement));
}

void TKCImage32ObjOnImg::paintShape(QPainter& painter, const ViewTransform& view, const PaintState&) const
{
    paintPicture(painter, bounds(view));
}

void TKCImage32ObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    saveStamp(out);
    out.writeInteger(SizeFactor);
}

void TKCImage32ObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    const int version = readLevelVersion(in, kVersion);
    if (version > 0)
        loadStamp(in);
    // Version 1 ends after the stamp, and SizeFactor then keeps its value.
    if (version > 1)
        SizeFactor = readCoordinate(in);
}

} // namespace orvand
