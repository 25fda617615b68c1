#include "editor/view/PictureSource.h"

#include <QPainter>

namespace orvand {

void PictureSource::renderInto(QImage& target, const QRectF& region, bool smooth) const
{
    QPainter(&target).drawImage(0, 0, render(region, target.size(), smooth));
}

} // namespace orvand
