#include "editor/document/WindowedSource.h"

#include "editor/view/BitmapSource.h"
#include "imaging/pixels/Rows.h"

namespace orvand {

QImage WindowedSource::render(const QRectF& region, QSize target, bool smooth) const
{
    if (!smooth)
        return frame_.render(lut_, region, target,
                             [target](const DicomFrame::RowWork& work) { forEachRowBand(target, {}, work); });
    // The pixels just outside the region take part in the blending of its edge.
    const QRect part = region.toAlignedRect().adjusted(-1, -1, 1, 1) & frame_.samples.rect();
    return BitmapSource(render(part, part.size(), false))
        .render(region.translated(-part.topLeft()), target, true);
}

} // namespace orvand
