#include "acquisition/video/VideoView.h"

#include "platform/video/MediaPipeline.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace orvand {

VideoView::VideoView(const MediaPipeline& pipeline) : pipeline_(pipeline)
{
    setObjectName("videoView");
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    volumeShown_.setSingleShot(true);
    cursorShown_.setSingleShot(true);
    connect(&pipeline, &MediaPipeline::frameChanged, this, [this] { update(); });
    connect(&volumeShown_, &QTimer::timeout, this, [this] { update(); });
    connect(&cursorShown_, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
}

void VideoView::setScaled(bool scaled)
{
    scaled_ = scaled;
    update();
}

void VideoView::setAspect(QSize aspect)
{
    aspect_ = aspect;
    update();
}

void VideoView::setZoom(int percent)
{
    zoom_ = percent;
    update();
}

void VideoView::setCaption(const QString& text)
{
    if (std::exchange(caption_, text) != text)
        update();
}

void VideoView::flashVolume(double level)
{
    volume_ = level;
    volumeShown_.start(1s);
    update();
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 24));
    paintFrame(painter);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(10, 8, -10, -8), Qt::AlignTop | Qt::AlignRight, caption_);
    if (volumeShown_.isActive()) {
        QRectF bar(10, height() - 65, 208, 38);
        painter.fillRect(bar, QColor(0, 0, 0, 160));
        bar.setWidth(bar.width() * volume_);
        painter.fillRect(bar, Qt::green);
    }
}

void VideoView::paintFrame(QPainter& painter) const
{
    const QImage& frame = pipeline_.frame();
    if (frame.isNull())
        return;
    QRectF source(QPointF(), QSizeF(frame.size()) * (100 - zoom_) / 100);
    source.moveCenter(QRectF(frame.rect()).center());
    const QSizeF shape = aspect_.isValid() ? aspect_ : frame.size();
    QRectF target(QPointF(), scaled_ ? shape.scaled(size(), Qt::KeepAspectRatio) : frame.size());
    target.moveCenter(QRectF(rect()).center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
    painter.drawImage(target, frame, source);
}

void VideoView::mouseMoveEvent(QMouseEvent*)
{
    unsetCursor();
    cursorShown_.start(3s);
}

} // namespace orvand
