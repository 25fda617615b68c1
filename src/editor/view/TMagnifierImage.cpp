/*
 * Shows a PictureSource at a zoom factor around a centre and passes mouse, wheel and key events to
 * a list of tools. transform() ties image and view coordinates together for painting and for the
 * visible part. Painting normally uses the cached rendering; while the grabbing tool changes only
 * the picture, it writes into the window's buffer and lays a frozen drawing of the tools over it.
 * The tool that takes a press becomes the grabber and gets the moves and the release until the
 * buttons are up.
 */
#include "editor/view/TMagnifierImage.h"

#include "annotations/model/AnnotationText.h"
#include "core/prompts/Guarded.h"
#include "editor/view/BitmapSource.h"
#include "imaging/pixels/Rows.h"

#include <QPaintEngine>
#include <QPainter>

namespace orvand {

namespace {

/// The whole pixels inside a rectangle, forgiving the last digits of the arithmetic.
QRect wholePixelsIn(const QRectF& rect)
{
    // Edges 2.3 and 7.8 give left 3 and width 4, while 10.0000001 still counts as 10. A rectangle
    // without a whole pixel comes out empty, which callers test for.
    constexpr double kSlack = 1e-6;
    const int left = int(std::ceil(rect.left() - kSlack)), top = int(std::ceil(rect.top() - kSlack));
    return {left, top, int(std::floor(rect.right() + kSlack)) - left,
            int(std::floor(rect.bottom() + kSlack)) - top};
}

/// Shares the pixels of a 32-bit picture: what is written to the part is written to the picture.
QImage partOf(const QImage& picture, const QRect& part)
{
    // constScanLine() avoids the detaching that scanLine() could cause, which would send the
    // writes into a copy. The result does not own its memory, so the picture must outlive it.
    auto* first = const_cast<uchar*>(picture.constScanLine(part.y())) + part.x() * sizeof(QRgb);
    return {first, part.width(), part.height(), picture.bytesPerLine(), QImage::Format_RGB32};
}

/// The pixels that a widget's painter is drawing on; null unless they are a plain 32-bit picture.
QImage bufferUnder(const QWidget& widget, const QPainter& painter)
{
    const auto* buffer = dynamic_cast<const QImage*>(painter.paintEngine()->paintDevice());
    if (!buffer ||
        (buffer->format() != QImage::Format_RGB32 && buffer->format() != QImage::Format_ARGB32_Premultiplied))
        return {};
    const QTransform toBuffer = painter.deviceTransform();
    // The buffer can belong to the whole window, so the widget's place in it comes from the
    // painter's device transform.
    const QRect part = wholePixelsIn(toBuffer.mapRect(QRectF(widget.rect())));
    const bool asOnScreen =
        !toBuffer.isRotating() && qFuzzyCompare(toBuffer.m11(), widget.devicePixelRatioF());
    return asOnScreen && buffer->rect().contains(part) ? partOf(*buffer, part) : QImage();
}

} // namespace

TMagnifierImage::TMagnifierImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The right button then arrives as an ordinary press, which the tools can take.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TMagnifierImage::~TMagnifierImage()
{
    // Children may be tools, which must find the list of tools still there.
    while (!children().isEmpty())
        delete children().last();
}

void TMagnifierImage::SetSourceBitmap(const QImage& bitmap)
{
    setSource(bitmap.isNull() ? nullptr : std::make_shared<BitmapSource>(bitmap));
}

void TMagnifierImage::setSource(std::shared_ptr<const PictureSource> source)
{
    source_ = std::move(source);
    refreshPicture();
    Q_EMIT viewChanged();
}

void TMagnifierImage::refreshPicture()
{
    // paintPicture() compares only size and region, so new pixels or another smoothing would go
    // unnoticed if the old rendering stayed.
    rendered_ = {};
    update();
}

void TMagnifierImage::setSmooth(bool smooth)
{
    smooth_ = smooth;
    refreshPicture();
}

void TMagnifierImage::setView(double factor, QPointF centre)
{
    // Written as a negation so that NaN is refused too. An unchanged view sends no signal, which
    // lets linked views set each other without looping.
    if (!(factor > 0) || !std::isfinite(factor) || (factor == factor_ && centre == centre_))
        return;
    factor_ = factor;
    centre_ = centre;
    // The frozen tools were drawn for the old view.
    frozenTools_.reset();
    update();
    Q_EMIT viewChanged();
}

void TMagnifierImage::zoomAround(double factor, QPoint anchor)
{
    const QPointF fromMiddle = anchor - middle();
    // Keeps the image point under the anchor in place. From factor 1 to 2 with centre 100 and the
    // anchor 40 right of the middle, the centre becomes 100 + 40 - 20 = 120; the anchor shows 140
    // before and after.
    if (factor > 0)
        setView(factor, centre_ + fromMiddle / factor_ - fromMiddle / factor);
}

void TMagnifierImage::showCentred(double factor)
{
    setView(factor, QRectF({}, bitmapSize()).center());
}

double TMagnifierImage::fitFactor() const
{
    if (bitmapSize().isEmpty() || size().isEmpty())
        return 1;
    // The tighter direction decides: a 1600 x 800 picture in an 800 x 600 view gives min(0.5,
    // 0.75) = 0.5.
    return std::min(double(width()) / GetBitmapWidth(), double(height()) / GetBitmapHeight());
}

ViewTransform TMagnifierImage::transform() const
{
    // The corner lies on a whole pixel, so that 1:1 is sharp. Rounding up from just below the half
    // puts a fitted picture on the view's edge whether the view's size is odd or even.
    const QPointF corner = middle() - centre_ * factor_;
    // A corner at -0.5 becomes floor(0.01) = 0, and one at 10.3 becomes 10.
    return {factor_, QPointF(std::floor(corner.x() + 0.51), std::floor(corner.y() + 0.51))};
}

QRectF TMagnifierImage::pictureRect() const
{
    return transform().toView(QRectF({}, bitmapSize())) & QRectF(rect());
}

QRectF TMagnifierImage::GetBitmapPort() const
{
    return transform().toImage(pictureRect());
}

void TMagnifierImage::SetExtraBitmap(const QImage& bitmap, QPoint centre)
{
    // Repaints the old place of the lens; the second call below repaints the new one.
    update(extraBitmapRect());
    lens_ = bitmap;
    lensCentre_ = centre;
    update(extraBitmapRect());
}

QRect TMagnifierImage::extraBitmapRect() const
{
    if (lens_.isNull())
        return {};
    const QSize lens = lens_.deviceIndependentSize().toSize();
    const QRect picture = wholePixelsIn(pictureRect());
    const auto place = [](int centre, int length, int start, int room) {
        // Keeps the lens inside the visible picture. With length 40 in a room of 200 from 0,
        // centre 10 gives 0 and centre 195 gives 160. A lens longer than the room is aligned with
        // the far edge and sticks out at the start.
        return std::min(std::max(centre - length / 2, start), start + room - length);
    };
    return {QPoint(place(lensCentre_.x(), lens.width(), picture.x(), picture.width()),
                   place(lensCentre_.y(), lens.height(), picture.y(), picture.height())),
            lens};
}

void TMagnifierImage::SetShape(LensShape shape)
{
    shape_ = shape;
    update(extraBitmapRect());
}

void TMagnifierImage::SetViewPortRect(const QRectF& rect)
{
    if (std::exchange(viewPortRect_, rect) != rect)
        update();
}

void TMagnifierImage::SetFileDate(const QString& text)
{
    fileDate_ = text;
    update();
}

void TMagnifierImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // With this attribute Qt does not clear the background, so the margins have to be filled here,
    // even when there is no picture.
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        paintSurround(painter);
    if (!source_)
        return;
    try {
        // The direct route bypasses the painter and its clipping, so it is taken only when the
        // whole widget is to be repainted.
        const bool passing = grabber_ && grabber_->changesOnlyThePicture() && event->region() == rect();
        const bool toolsPainted = passing && paintPassingFrame(painter);
        if (!toolsPainted)
            paintPicture(painter);
        paintViewPortRect(painter);
        paintLens(painter);
        paintFileDate(painter);
        // On the direct route the tools are in the buffer already, and semitransparent parts would
        // show twice as strong.
        if (!toolsPainted)
            paintTools(painter);
    } catch (const std::exception& error) {
        // A message box would cause the next paint, and that the next message box.
        qWarning("The picture could not be painted: %s", error.what());
    }
}

void TMagnifierImage::paintSurround(QPainter& painter) const
{
    // The margins reach one pixel into the picture, which is painted afterwards, so that rounding
    // leaves no gap between the two.
    for (const QRect& margin : QRegion(rect()) - wholePixelsIn(pictureRect()).adjusted(1, 1, -1, -1))
        painter.fillRect(margin, palette().window());
}

void TMagnifierImage::paintTools(QPainter& painter) const
{
    // Backwards, so the first tool in the list, which is also offered events first, is painted on
    // top.
    for (auto tool = tools_.rbegin(); tool != tools_.rend(); ++tool) {
        painter.save();
        (*tool)->paint(painter);
        painter.restore();
    }
}

/// Where the picture lies in the view, in the screen's own pixels.
QRect TMagnifierImage::picturePixels() const
{
    // With a ratio of 1.5, a picture from 10 to 110 in the view covers the pixels 15 to 165.
    return wholePixelsIn(ViewTransform{devicePixelRatioF()}.toView(pictureRect()));
}

QRectF TMagnifierImage::regionAt(const QRect& pixels) const
{
    const QRectF area = ViewTransform{devicePixelRatioF()}.toImage(QRectF(pixels));
    // Goes back from screen pixels over the view to the image. The intersection is needed because
    // a source expects a region inside its picture.
    return transform().toImage(area) & QRectF({}, bitmapSize());
}

/// A frame of a drag is shown only once, so it is made in the window's own buffer: copying it there
/// would take as long as making it. False when that buffer is out of reach.
bool TMagnifierImage::paintPassingFrame(const QPainter& painter)
{
    QImage screen = bufferUnder(*this, painter);
    const QRect pixels = picturePixels() & screen.rect();
    if (pixels.isEmpty())
        return false;
    // Made once and reused for the following frames. A change of view, size or grabber and a mouse
    // release discard it.
    if (!frozenTools_ || frozenTools_->size() != screen.size())
        frozenTools_.emplace(*this, screen.size(), [this](QPainter& overlay) { paintTools(overlay); });
    const PixelRows rows(screen);
    QImage picture = partOf(screen, pixels);
    // Each finished band gets its tools at once. Bands count from the picture's top: rows 0 to 16
    // of a picture starting at row 40 are rows 40 to 56 of the screen.
    source_->renderInto(picture, regionAt(pixels), smooth_, [&](int first, int end) {
        frozenTools_->layOver(rows, pixels.y() + first, pixels.y() + end);
    });
    // The rows above and below the picture follow here. No row may be covered twice, or
    // semitransparent tools would be blended in again.
    frozenTools_->layOver(rows, 0, pixels.y());
    frozenTools_->layOver(rows, pixels.y() + pixels.height(), screen.height());
    return true;
}

void TMagnifierImage::paintPicture(QPainter& painter)
{
    const QRect pixels = picturePixels();
    if (pixels.isEmpty())
        return;
    const QRectF region = regionAt(pixels);
    // Repaints for the lens or the tools reuse the rendering as long as region and size hold.
    if (rendered_.size() != pixels.size() || renderedRegion_ != region) {
        rendered_ = source_->render(region, pixels.size(), smooth_);
        renderedRegion_ = region;
    }
    // The target is the same whole pixels expressed in view units, so the rendering is not scaled
    // again.
    painter.drawImage(ViewTransform{devicePixelRatioF()}.toImage(QRectF(pixels)), rendered_);
}

void TMagnifierImage::paintLens(QPainter& painter) const
{
    if (lens_.isNull())
        return;
    const QRect area = extraBitmapRect();
    painter.save();
    if (shape_ == LensShape::Circle)
        painter.setClipRegion(QRegion(area, QRegion::Ellipse));
    painter.drawImage(area, lens_);
    painter.restore();
}

void TMagnifierImage::paintViewPortRect(QPainter& painter) const
{
    if (viewPortRect_.isEmpty())
        return;
    // A pen one pixel wide draws the right and bottom lines just outside the rectangle, hence the
    // -1.
    const QRect frame = wholePixelsIn(transform().toView(viewPortRect_)).adjusted(0, 0, -1, -1);
    // White dots over a solid black line stay visible on light and dark pictures.
    for (const QPen& pen : {QPen(Qt::black), QPen(Qt::white, 1, Qt::DotLine)}) {
        painter.setPen(pen);
        painter.drawRect(frame);
    }
}

void TMagnifierImage::paintFileDate(QPainter& painter) const
{
    if (fileDate_.isEmpty())
        return;
    const QString text = ' ' + fileDate_ + ' ';
    painter.setFont(AnnotationText{.FontName = "Times New Roman", .FontSize = 10}.font());
    // Measured after the font is set; the blanks around the text serve as its margin.
    const QRect area(QPoint(6, 6), painter.fontMetrics().size(Qt::TextSingleLine, text));
    painter.fillRect(area, Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::TextSingleLine, text);
}

void TMagnifierImage::resizeEvent(QResizeEvent*)
{
    frozenTools_.reset();
    // Fit factor and visible part depend on the widget's size, though factor and centre stay.
    Q_EMIT viewChanged();
}

void TMagnifierImage::setTools(std::vector<ViewTool*> tools)
{
    // Before the list is replaced, so that the old grabber still learns that it lost the mouse.
    setGrabber(nullptr);
    tools_ = std::move(tools);
    update();
}

void TMagnifierImage::removeTool(ViewTool* tool)
{
    if (grabber_ == tool)
        grabber_ = nullptr;
    if (std::erase(tools_, tool) > 0)
        update();
}

bool TMagnifierImage::hasTool(const ViewTool* tool) const
{
    return std::ranges::find(tools_, tool) != tools_.end();
}

void TMagnifierImage::updateCursor()
{
    // The first tool with a cursor wins; during a grab only the grabber is asked.
    for (const ViewTool* tool : tools_)
        if (const auto shape = tool->cursor(); shape && (!grabber_ || grabber_ == tool))
            return setCursor(*shape);
    unsetCursor();
}

/// Returns the tool that took the event. A handler may change the list of tools.
ViewTool* TMagnifierImage::offer(const Handler& handler, ViewTool* only)
{
    ViewTool* taker = nullptr;
    guarded("Följande fel uppstod:", [&] {
        // Loops over a copy, because a handler may alter tools_, and hasTool() checks the current
        // list before each call, so a tool removed meanwhile is skipped. A null `only` means the
        // whole list.
        for (ViewTool* tool : only ? std::vector{only} : tools_)
            if (!taker && hasTool(tool) && handler(*tool))
                taker = tool;
    });
    return taker;
}

void TMagnifierImage::setGrabber(ViewTool* tool)
{
    // A tool that left the list while handling the event is not made grabber. The new value is in
    // place before mouseLost() runs.
    ViewTool* previous = std::exchange(grabber_, hasTool(tool) ? tool : nullptr);
    frozenTools_.reset();
    if (previous && previous != tool)
        previous->mouseLost();
    updateCursor();
}

void TMagnifierImage::mousePressEvent(QMouseEvent* event)
{
    // True for the first button of a press, when an earlier grab can only be a leftover. A further
    // button leaves the grab until a tool takes that press.
    if (event->buttons() == event->button())
        setGrabber(nullptr);
    if (ViewTool* taker = offer([&](ViewTool& tool) { return tool.mousePress(*event); }))
        setGrabber(taker);
}

void TMagnifierImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (ViewTool* taker = offer([&](ViewTool& tool) { return tool.mouseDoubleClick(*event); }))
        setGrabber(taker);
    else
        mousePressEvent(event);
}

void TMagnifierImage::mouseMoveEvent(QMouseEvent* event)
{
    // The release went elsewhere, so the grab ends here.
    if (grabber_ && event->buttons() == Qt::NoButton)
        setGrabber(nullptr);
    offer([&](ViewTool& tool) { return tool.mouseMove(*event); }, grabber_);
    updateCursor();
    Q_EMIT mouseMoved(event->pos());
}

void TMagnifierImage::mouseReleaseEvent(QMouseEvent* event)
{
    // With the last button up the grab is cleared before the handler runs, and the tool gets
    // mouseRelease() instead of mouseLost().
    ViewTool* grabber = event->buttons() == Qt::NoButton ? std::exchange(grabber_, nullptr) : grabber_;
    offer([&](ViewTool& tool) { return tool.mouseRelease(*event); }, grabber);
    frozenTools_.reset();
    updateCursor();
    Q_EMIT mouseReleased();
}

void TMagnifierImage::wheelEvent(QWheelEvent* event)
{
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    // With Alt held, Qt reports the vertical wheel as a horizontal one.
    const QPoint delta = event->angleDelta();
    wheelRemainder_ += delta.y() == 0 && event->modifiers() & Qt::AltModifier ? delta.x() : delta.y();
    // The direction is taken before the remainder is reduced: -120 leaves 0, which has no sign.
    const WheelStep step{wheelRemainder_ < 0, event->position().toPoint(), event->modifiers()};
    const int notches = std::abs(wheelRemainder_) / kNotch;
    // Fine steps add up: three of 50 make 150, which is one notch of 120 with 30 kept for the next
    // event.
    wheelRemainder_ %= kNotch;
    for (int i = 0; i < notches; ++i)
        offer([&](ViewTool& tool) { return tool.wheel(step); });
}

void TMagnifierImage::keyPressEvent(QKeyEvent* event)
{
    // A key that no tool takes stays unaccepted and goes on to the parent widget.
    event->setAccepted(offer([&](ViewTool& tool) { return tool.keyPress(*event); }));
}

void TMagnifierImage::keyReleaseEvent(QKeyEvent* event)
{
    event->setAccepted(offer([&](ViewTool& tool) { return tool.keyRelease(*event); }));
}

void TMagnifierImage::leaveEvent(QEvent*)
{
    offer([](ViewTool& tool) {
        tool.mouseLeave();
        // False keeps the offer going, so the other tools hear of it too.
        return false;
    });
}

} // namespace orvand
