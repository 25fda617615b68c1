/*
 * Paints a line with its tips and stores it as base level, version, points and tips. Loading must
 * read in just that order. The tips are left out while the arrow is still being added.
 */
#include "annotations/kinds/TKCArrowMouseSampleObjOnImg.h"

#include "annotations/storage/BlobValues.h"

namespace orvand {

namespace {
constexpr int kVersion = 1;
}

void TKCArrowMouseSampleObjOnImg::paintShape(QPainter& painter, const ViewTransform& view,
                                             const PaintState& state) const
{
    const QPolygon line = view.viewPixels(points);
    painter.setPen(linePen(view, state));
    painter.drawPolyline(line);
    if (!state.adding)
        paintTips(painter, line, view);
}

void TKCArrowMouseSampleObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    writePoints(out, points);
    saveTips(out);
}

void TKCArrowMouseSampleObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseObjOnImg::LoadPropsFromBlob(in);
    // Without a positive version, nothing of this level is read and the members keep their values.
    if (readLevelVersion(in, kVersion) <= 0)
        return;
    points = readPoints(in);
    loadTips(in);
}

} // namespace orvand
