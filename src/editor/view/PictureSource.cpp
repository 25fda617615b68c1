/*
 * Fallback for sources without a direct route: renders a separate image, copies it in and reports
 * all rows as one band.
 */
#include "editor/view/PictureSource.h"

#include <QPainter>

namespace orvand {

void PictureSource::renderInto(QImage& target, const QRectF& region, bool smooth, const RowsDone& done) const
{
    QPainter(&target).drawImage(0, 0, render(region, target.size(), smooth));
    done(0, target.height());
}

} // namespace orvand
