#pragma once
// The zoom view: a picture at any factor with a chosen point in the middle, and over it a lens,
// a focus rectangle and a date. What the mouse does is up to the tools that it is given.

#include "annotations/geometry/ViewTransform.h"
#include "editor/view/FrozenOverlay.h"
#include "editor/view/PictureSource.h"
#include "editor/view/ViewTool.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace orvand {

enum class LensShape { Square, Circle };

class TMagnifierImage : public QWidget {
    Q_OBJECT

public:
    /// The view does not fill its background: around the picture its parent shows. With
    /// Qt::WA_OpaquePaintEvent it paints the window colour there itself, and nothing under the picture.
    explicit TMagnifierImage(QWidget* parent = nullptr);
    ~TMagnifierImage() override;

    // Neither changes the factor or the centre. Null shows nothing.
    void SetSourceBitmap(const QImage& bitmap);
    void setSource(std::shared_ptr<const PictureSource> source);
    const std::shared_ptr<const PictureSource>& source() const { return source_; }
    /// Call when the source has begun to give other pixels.
    void refreshPicture();
    QSize bitmapSize() const { return source_ ? source_->size() : QSize(0, 0); }
    int GetBitmapWidth() const { return bitmapSize().width(); }
    int GetBitmapHeight() const { return bitmapSize().height(); }

    bool smooth() const { return smooth_; }
    void setSmooth(bool smooth);

    double GetFactor() const { return factor_; }
    /// Ignores anything but a positive number.
    void SetFactor(double factor) { setView(factor, centre_); }
    QPointF GetPortCenter() const { return centre_; }
    void SetPortCenter(QPointF centre) { setView(factor_, centre); }
    /// Keeps the picture's point at `anchor` where it is.
    void zoomAround(double factor, QPoint anchor);
    void showCentred(double factor);
    /// The factor at which the whole picture just fits; 1 without a picture.
    double fitFactor() const;
    void fit() { showCentred(fitFactor()); }
    bool isFitted() const { return qFuzzyCompare(factor_, fitFactor()); }

    /// The mapping that the picture, the annotations and every tool share.
    ViewTransform transform() const;
    QPoint GetBitmapPoint(QPoint viewPoint) const { return transform().imagePixel(viewPoint); }
    /// The part of the picture that is in view, in image pixels.
    QRectF GetBitmapPort() const;

    /// The lens, centred on a view point but kept on the picture. A null bitmap removes it.
    /// Its size in view pixels is its size divided by its device pixel ratio.
    void SetExtraBitmap(const QImage& bitmap, QPoint centre = {});
    /// In view pixels; empty without a lens.
    QRect extraBitmapRect() const;
    LensShape Shape() const { return shape_; }
    void SetShape(LensShape shape);

    /// A focus rectangle in image pixels; an empty one removes it.
    void SetViewPortRect(const QRectF& rect);
    QRectF GetViewPortRect() const { return viewPortRect_; }
    QString FileDate() const { return fileDate_; }
    void SetFileDate(const QString& text);

    /// Not owned. Events are offered in this order.
    void setTools(std::vector<ViewTool*> tools);
    void removeTool(ViewTool* tool);
    /// For a tool whose cursor changes between mouse events.
    void updateCursor();

Q_SIGNALS:
    /// The factor, the centre, the view's size or the picture changed.
    void viewChanged();
    /// After the tools have seen the move.
    void mouseMoved(QPoint viewPoint);
    /// Whichever tool had the mouse.
    void mouseReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    using Handler = std::function<bool(ViewTool&)>;

    void setView(double factor, QPointF centre);
    QPoint middle() const { return {width() / 2, height() / 2}; }
    QRectF pictureRect() const;
    QRect picturePixels() const;
    QRectF regionAt(const QRect& pixels) const;
    bool paintPassingFrame(const QPainter& painter);
    void paintPicture(QPainter& painter);
    void paintSurround(QPainter& painter) const;
    void paintTools(QPainter& painter) const;
    void paintLens(QPainter& painter) const;
    void paintViewPortRect(QPainter& painter) const;
    void paintFileDate(QPainter& painter) const;
    bool hasTool(const ViewTool* tool) const;
    ViewTool* offer(const Handler& handler, ViewTool* only = nullptr);
    void setGrabber(ViewTool* tool);

    std::shared_ptr<const PictureSource> source_;
    double factor_ = 1;
    QPointF centre_;
    bool smooth_ = false;

    // What was last asked of the source, so that moving a lens or an annotation costs no stretching.
    QImage rendered_;
    QRectF renderedRegion_;

    QImage lens_;
    QPoint lensCentre_;
    LensShape shape_ = LensShape::Circle;
    QRectF viewPortRect_;
    QString fileDate_;

    std::vector<ViewTool*> tools_;
    ViewTool* grabber_ = nullptr;
    std::optional<FrozenOverlay> frozenTools_;
    int wheelRemainder_ = 0;
};

} // namespace orvand
