/*
 * Shows a part of a picture beside its preview, and lets the user zoom with two buttons and pan by
 * dragging. zoomStep_ and offset_ decide which part RedrawOriginal cuts from source_. When a zoom,
 * a finished drag or a resize has settled, announce redraws the part and emits OrgPosChanged; the
 * owner can then read OriginalImage and hand back a result through setPreviewImage.
 */
#include "imaging/dialogs/TPreviewPanel.h"

#include "imaging/dialogs/PictureView.h"
#include "imaging/pixels/TColorQuantizer.h"
#include "platform/Rounding.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

#include <array>

namespace orvand {

namespace {

// Must stay in ascending order, since MaxiMizePicture looks for the two neighbours that enclose a
// value.
constexpr std::array ZoomPercents{2,   5,   7,   10,  13,  16,  20,   25,   33,   50,   75,
                                  100, 150, 300, 470, 700, 900, 1300, 1700, 2200, 2800, 3500};
constexpr int kLastStep = ZoomPercents.size() - 1;
constexpr QSize kViewSize(300, 190);

QSize scaledSize(QSize size, double factor)
{
    // Never smaller than one pixel: 30 x 20 at 2 % would round to 1 x 0 and becomes 1 x 1.
    return QSize(roundHalfEven(size.width() * factor), roundHalfEven(size.height() * factor))
        .expandedTo({1, 1});
}

} // namespace

TPreviewPanel::TPreviewPanel(TOrientation orientation, QWidget* parent)
    : QWidget(parent), original_(new PictureView("OriginalImage", kViewSize)),
      preview_(new PictureView("PreviewImage", kViewSize))
{
    setObjectName("previewPanel");
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* text, const char* name, const char* hint, int steps) {
        auto* button = new QToolButton;
        button->setText(text);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setMinimumWidth(button->sizeHint().height());
        connect(button, &QToolButton::clicked, this, [this, steps] { zoomBy(steps); });
        buttons->addWidget(button);
    };
    addButton("-", "zoomOutButton", "Zooma ut", -1);
    addButton("+", "zoomInButton", "Zooma in", 1);
    buttons->setAlignment(Qt::AlignCenter);

    auto* layout = new QBoxLayout(
        orientation == TOrientation::ppVertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins({});
    layout->addWidget(original_, 1);
    layout->addLayout(buttons);
    layout->addWidget(preview_, 1);

    original_->setCursor(Qt::OpenHandCursor);
    original_->onMouse = [this](const QMouseEvent& event, QPoint position) { pan(event, position); };
    original_->onResized = [this] {
        if (isVisible())
            announce();
    };
}

void TPreviewPanel::SetSourceBitmap(const QImage& source)
{
    if (source.isNull() || source.cacheKey() == source_.cacheKey())
        return;
    source_ = to24Bit(source);
    // RedrawOriginal compares only the size of the reduced copy, so a new picture of the same size
    // would otherwise be shown with the old contents.
    reduced_ = {};
    offset_ = {};
    RedrawOriginal();
    setPreviewImage({});
}

const QImage& TPreviewPanel::OriginalImage() const
{
    return original_->picture();
}

const QImage& TPreviewPanel::PreviewImage() const
{
    return preview_->picture();
}

void TPreviewPanel::setPreviewImage(const QImage& picture)
{
    preview_->setPicture(picture);
}

void TPreviewPanel::MaxiMizePicture()
{
    const QSize room = original_->contentsRect().size();
    const int percent = roundHalfEven(
        std::max(100.0 * source_.width() / room.width(), 100.0 * source_.height() / room.height()));
    // The steps lie roughly symmetrically about 100 %, so the mirrored step is roughly the inverse.
    for (int step = 0; step < kLastStep; ++step) {
        // The search finds how many percent of the view the picture fills, then mirrors the step.
        // A 600 x 380 picture in a 300 x 190 view gives 200, between steps 12 and 13, so the zoom
        // becomes step 21 - 1 - 12 = 8, which is 33 %.
        if (ZoomPercents[step] < percent && percent < ZoomPercents[step + 1])
            zoomStep_ = kLastStep - 1 - step;
    }
    announce();
}

int TPreviewPanel::zoomPercent() const
{
    return ZoomPercents[zoomStep_];
}

void TPreviewPanel::zoomBy(int steps)
{
    if (zoomStep_ + steps < 0 || zoomStep_ + steps > kLastStep)
        return;
    zoomStep_ += steps;
    // Zooming out returns to the top left corner. Zooming in keeps the offset, which
    // RedrawOriginal limits to the new size.
    if (steps < 0)
        offset_ = {};
    announce();
}

void TPreviewPanel::pan(const QMouseEvent& event, QPoint position)
{
    if (event.type() == QEvent::MouseMove && event.buttons().testFlag(Qt::LeftButton)) {
        // Dragging 10 pixels to the left adds 10 to the offset and brings in what lies to the
        // right. The part follows the mouse, but OrgPosChanged waits for the release.
        offset_ += lastMouse_ - position;
        panned_ = true;
        RedrawOriginal();
    } else if (event.type() == QEvent::MouseButtonRelease && panned_) {
        announce();
    }
    lastMouse_ = position;
}

void TPreviewPanel::RedrawOriginal()
{
    if (source_.isNull())
        return;
    const double zoom = zoomPercent() / 100.0;
    const bool reduces = zoom < 1;
    // The smoothly reduced copy of the whole picture is kept and made again only when its size
    // changes, so dragging just cuts from it.
    if (const QSize size = scaledSize(source_.size(), zoom); reduces && reduced_.size() != size)
        reduced_ = source_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QImage& whole = reduces ? reduced_ : source_;
    const double magnification = reduces ? 1 : zoom;
    const QSize room = original_->contentsRect().size();
    // Above 100 % the part is smaller than the view: at 150 % a 300 x 190 view takes 200 x 127
    // pixels and enlarges them. Limiting it to the picture also keeps the upper bounds of the
    // clamps below from going negative.
    const QSize part = scaledSize(room, 1 / magnification).boundedTo(whole.size());
    offset_ = {std::clamp(offset_.x(), 0, whole.width() - part.width()),
               std::clamp(offset_.y(), 0, whole.height() - part.height())};
    QImage cutOut = whole.copy(QRect(offset_, part)).scaled(scaledSize(part, magnification).boundedTo(room));
    if (depth() == 8)
        cutOut = cutOut.convertToFormat(QImage::Format_Indexed8, CreateOptimizedPalette(cutOut, 8));
    original_->setPicture(cutOut);
}

void TPreviewPanel::announce()
{
    panned_ = false;
    // Redrawn before the signal, so that receivers find the new part in OriginalImage.
    RedrawOriginal();
    Q_EMIT OrgPosChanged();
}

} // namespace orvand
