/*
 * Draws the requested part of the stored bitmap, stretched to the target size, over black; an
 * empty target yields a null image and no painter.
 */
#include "editor/view/BitmapSource.h"

#include <QPainter>

namespace orvand {

QImage BitmapSource::render(const QRectF& region, QSize target, bool smooth) const
{
    QImage result(target, QImage::Format_RGB32);
    result.fill(Qt::black);
    if (!result.isNull()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(QRectF(result.rect()), bitmap_, region);
    }
    return result;
}

} // namespace orvand
