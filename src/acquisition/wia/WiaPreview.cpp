#include "acquisition/wia/WiaPreview.h"

#include "imaging/codecs/PictureFiles.h"

#include <QPainter>

namespace orvand {

void WiaPreview::showFile(const QString& path)
{
    picture_ = {};
    try {
        if (!path.isEmpty())
            picture_ = LoadGraphicFile(path);
    } catch (const std::exception&) {
        // A camera's raw files and sound notes can be added although they cannot be shown.
    }
    update();
}

void WiaPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 33, 36));
    QRect place({}, picture_.size().scaled(size().boundedTo(picture_.size()), Qt::KeepAspectRatio));
    place.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, picture_);
}

} // namespace orvand
