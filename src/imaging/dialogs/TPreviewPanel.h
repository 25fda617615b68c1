#pragma once
// The before-and-after view of the adjustment dialogs: a cut-out of the source that can be zoomed
// and dragged, and beside it the same cut-out as the dialog has changed it.

#include <QImage>
#include <QWidget>

namespace orvand {

class PictureView;

enum class TOrientation { ppVertical, ppHorizontal };

class TPreviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewPanel(TOrientation orientation, QWidget* parent = nullptr);

    void SetSourceBitmap(const QImage& source);

    /// The visible cut-out of the source.
    const QImage& OriginalImage() const;
    const QImage& PreviewImage() const;
    void setPreviewImage(const QImage& picture);

    /// Chooses a zoom step that shows about the whole source.
    void MaxiMizePicture();
    int zoomPercent() const;

Q_SIGNALS:
    /// The cut-out is another one. Not sent during a drag, but once at its end.
    void OrgPosChanged();

private:
    void zoomBy(int steps);
    void pan(const QMouseEvent& event, QPoint position);
    void RedrawOriginal();
    void announce();

    PictureView* original_;
    PictureView* preview_;
    QImage source_;
    QImage reduced_; ///< the whole source at the current zoom, while that is below 100 %
    int zoomStep_ = 8;
    QPoint offset_; ///< in pixels of the reduced picture, or of the source from 100 % up
    QPoint lastMouse_;
    bool panned_ = false;
};

} // namespace orvand
