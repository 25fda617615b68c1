/*
 * Draws a stamp's picture inside the box of the base class, with hit testing and storage each
 * adding the stamp's part to the base's step.
 */
#include "annotations/kinds/TKCImageObjOnImg.h"

#include "annotations/storage/PropertyStream.h"

namespace orvand {

namespace {
constexpr int kVersion = 1;
}

std::optional<AnnotationHit> TKCImageObjOnImg::hitTest(QPoint point, const ViewTransform& view) const
{
    // Outside what the stamp catches, not even the base's handles respond.
    return catchesMouse(bounds(view), point) ? TKCBaseRECTObjOnImg::hitTest(point, view) : std::nullopt;
}

void TKCImageObjOnImg::paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const
{
    // The picture goes first, so that the base's drawing stays visible on top.
    paintPicture(painter, bounds(view));
    TKCBaseRECTObjOnImg::paintShape(painter, view, state);
}

void TKCImageObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseRECTObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    saveStamp(out);
}

void TKCImageObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseRECTObjOnImg::LoadPropsFromBlob(in);
    if (readLevelVersion(in, kVersion) > 0)
        loadStamp(in);
}

} // namespace orvand
