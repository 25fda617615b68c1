#pragma once
// Draws a pipeline's frames, letter-boxed on a dark ground, with the position and the volume on top.

#include <QTimer>
#include <QWidget>

#include <optional>

namespace orvand {

class MediaPipeline;

class VideoView : public QWidget {
public:
    explicit VideoView(const MediaPipeline& pipeline);

    /// Without scaling the frame is drawn pixel for pixel.
    void setScaled(bool scaled);
    /// Width by height, in place of the frame's own shape.
    void setAspect(QSize aspect);
    /// Smoothing looks better; without it a slow workstation keeps up.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    /// The percentage of the frame that is cut away around its middle, 0 to 99.
    void setZoom(int percent);
    void setCaption(const QString& text);
    /// Shows a level from 0 to 1 for a moment.
    void flashVolume(double level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paintFrame(QPainter& painter) const;

    const MediaPipeline& pipeline_;
    bool scaled_ = true;
    bool smooth_ = true;
    QSize aspect_;
    int zoom_ = 0;
    QString caption_;
    double volume_ = 0;
    QTimer volumeShown_;
    QTimer cursorShown_;
};

} // namespace orvand
