/*
 * Draws a region of a grey frame at the wanted size. Without smoothing the samples go straight
 * through the lookup table; with it, the region is first windowed and then blended as a bitmap.
 */
#include "editor/document/WindowedSource.h"

#include "editor/view/BitmapSource.h"
#include "imaging/pixels/Rows.h"

namespace orvand {

QImage WindowedSource::render(const QRectF& region, QSize target, bool smooth) const
{
    if (!smooth) {
        QImage picture = target.isEmpty() ? QImage() : newPicture(target.width(), target.height());
        renderInto(picture, region, false, [](int, int) {});
        return picture;
    }
    // The pixels just outside the region take part in the blending of its edge.
    const QRect part = region.toAlignedRect().adjusted(-1, -1, 1, 1) & frame_.samples.rect();
    // Windowed at one pixel per sample, then addressed from the part's own corner: a region from x
    // 10.5 gives a part from x 9 and so starts at 1.5 in it.
    return BitmapSource(render(part, part.size(), false))
        .render(region.translated(-part.topLeft()), target, true);
}

void WindowedSource::renderInto(QImage& target, const QRectF& region, bool smooth, const RowsDone& done) const
{
    if (smooth)
        return PictureSource::renderInto(target, region, true, done);
    frame_.renderInto(target, lut_, region, [&](const DicomFrame::RowWork& work) {
        forEachRowBand(target.size(), {}, [&](int first, int end) {
            work(first, end);
            done(first, end);
        });
    });
}

} // namespace orvand
