// The grid's layout, painting and mouse.

#include "archive/grid/ThumbnailDrag.h"
#include "archive/grid/ThumbnailGrid.h"
#include "archive/grid/ThumbnailLoader.h"
#include "archive/grid/ThumbnailPainter.h"
#include "core/translation/Translation.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace orvand {
namespace {

// Everything in the cell outside the picture counts as label, the margins included.
bool isOnLabel(const Thumbnail& item, const QRect& cell, const QPoint& position)
{
    return !thumbnailLayout(item, cell).picture.contains(position);
}

/// Paths and names from outside must not be taken for markup.
QString asToolTip(const QString& text)
{
    return "<p style='white-space:pre'>" + text.toHtmlEscaped().replace('\r', '\n') + "</p>";
}

} // namespace

void ThumbnailGrid::setSpacing(int pixels)
{
    spacing_ = pixels;
    // The spacing affects both the number of columns and the height of a row, so the scroll range
    // must be worked out again.
    updateScrollRange();
    viewport()->update();
}

void ThumbnailGrid::setBackground(const QColor& color)
{
    background_ = color;
    viewport()->update();
}

QColor ThumbnailGrid::background() const
{
    return background_.isValid() ? background_ : kSurroundColor;
}

void ThumbnailGrid::setEmptyText(const QString& text)
{
    emptyText_ = text;
    viewport()->update();
}

int ThumbnailGrid::columns() const
{
    // Each column takes a cell and a gap, after one gap at the left edge. A viewport 400 wide with
    // cells of 124 and a spacing of 3 gives 397 / 127, so 3 columns. The minimum of 1 keeps a
    // narrow viewport from causing a division by zero in cellAt and updateScrollRange.
    return std::max(1, (viewport()->width() - spacing_) / (cell_.width() + spacing_));
}

QRect ThumbnailGrid::cellAt(int index) const
{
    // With 3 columns, cells of 124 by 132 and a spacing of 3, index 7 is in column 1 of row 2:
    // left is 3 + 127 = 130 and top is 3 + 2 * 135 = 273, before scrolling is taken off.
    const int left = spacing_ + index % columns() * (cell_.width() + spacing_);
    const int top = spacing_ + index / columns() * (cell_.height() + spacing_);
    return {QPoint(left, top - verticalScrollBar()->value()), cell_};
}

QRect ThumbnailGrid::cellOf(ThumbnailId id) const
{
    const int index = indexOf(id);
    return index < 0 ? QRect() : cellAt(index);
}

std::pair<int, int> ThumbnailGrid::rangeInView() const
{
    // Rows are rounded down before they are multiplied by the columns, so the range begins at the
    // start of a row. With a pitch of 135, 3 columns, a scroll value of 300 and a height of 400,
    // it runs from 2 * 3 = 6 to (5 + 1) * 3 = 18, cut off at the number of items.
    const int pitch = cell_.height() + spacing_;
    const int top = verticalScrollBar()->value();
    const int count = int(items_.size());
    return {std::min(count, top / pitch * columns()),
            std::min(count, ((top + viewport()->height()) / pitch + 1) * columns())};
}

const Thumbnail* ThumbnailGrid::itemAt(const QPoint& position) const
{
    // Only cells in view are tried. A position in the gap between cells belongs to no item and
    // gives null.
    const auto [first, end] = rangeInView();
    for (int index = first; index < end; ++index)
        if (cellAt(index).contains(position))
            return &items_[index];
    return nullptr;
}

int ThumbnailGrid::screenful() const
{
    // A row may be cut off at the bottom, and a scroll bar may take a column away.
    return (viewport()->height() / (cell_.height() + spacing_) + 2) * columns();
}

void ThumbnailGrid::updateScrollRange()
{
    // Rounds up, so that a last row that is not full counts: 7 items in 3 columns give 9 / 3 = 3
    // rows.
    const int rows = (int(items_.size()) + columns() - 1) / columns();
    const int height = spacing_ + rows * (cell_.height() + spacing_);
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ThumbnailGrid::scrollTo(ThumbnailId id)
{
    const QRect cell = cellOf(id);
    if (cell.isNull())
        return;
    // Both are distances to scroll: above is negative when the cell starts over the top edge, and
    // below is positive when it ends under the bottom one. In a viewport 400 high, a cell of 132
    // at 350 with a spacing of 3 gives 347 and 85, so the view moves by 85. A cell fully in view
    // gives 0, and for one taller than the view the smaller value keeps its top visible.
    const int above = cell.top() - spacing_;
    const int below = cell.bottom() + 1 + spacing_ - viewport()->height();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + std::min(above, std::max(0, below)));
}

QImage ThumbnailGrid::pictureOf(ThumbnailId id) const
{
    const Thumbnail* item = find(id);
    // An item's own icon takes precedence over the loader. Asking the loader also marks the
    // picture as recently used, which keeps it in the cache longer.
    return item && !item->icon.isNull() ? item->icon : loader_->picture(id);
}

bool ThumbnailGrid::isSettled() const
{
    const auto [first, end] = rangeInView();
    // An empty range counts as settled, and so does an empty grid.
    return std::none_of(items_.begin() + first, items_.begin() + end,
                        [this](const Thumbnail& item) { return pictureOf(item.id).isNull(); });
}

void ThumbnailGrid::requestPictures()
{
    // The next screenfuls follow those in view, so that scrolling on finds its pictures ready.
    // The very first screenful gets the processors to itself.
    const int screenfulsAhead = verticalScrollBar()->value() > 0 || isSettled() ? 5 : 0;
    const auto [first, end] = rangeInView();
    // With items 6 to 17 in view, five more screenfuls reach 18 + 5 * 12 = 78, or the end of the
    // grid. Those in view come first in the list because the workers take jobs from the front.
    const int ahead = std::min(int(items_.size()), end + screenfulsAhead * (end - first));
    std::vector<ThumbnailLoader::Wish> wishes;
    for (int index = first; index < ahead; ++index) {
        // Only the size of the picture area matters, so the layout is done for a cell at the
        // origin. It is then converted to device pixels, so that pictures stay sharp on a scaled
        // screen.
        const Thumbnail& item = items_[index];
        if (item.icon.isNull())
            wishes.push_back(
                {&item, thumbnailLayout(item, {{}, cell_}).picture.size() * devicePixelRatioF()});
    }
    // The wishes point into items_. The loader copies what it needs before want returns, so later
    // changes to the grid do no harm.
    loader_->want(wishes);
}

void ThumbnailGrid::decodeInView()
{
    if (isVisible())
        requestPictures();
}

void ThumbnailGrid::picturesArrived(const std::vector<ThumbnailId>& ids)
{
    bool anyInView = false;
    const auto [first, end] = rangeInView();
    for (const ThumbnailId id : ids) {
        // An item removed in the meantime has index -1, which is below first and is passed over.
        if (const int index = indexOf(id); index >= first && index < end) {
            viewport()->update(thumbnailLayout(items_[index], cellAt(index)).picture);
            anyInView = true;
        }
    }
    // Pictures read ahead do not emit this, as they change nothing in view.
    if (anyInView && isSettled())
        Q_EMIT settled();
}

void ThumbnailGrid::paintEvent(QPaintEvent* event)
{
    // Drawing the last pictures of the first screenful must not compete with reading ahead.
    if (verticalScrollBar()->value() > 0 || event->rect() == viewport()->rect() || !isSettled())
        requestPictures();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), background());
    if (items_.empty()) {
        painter.setPen(kQuietTextColor);
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    }
    const auto [first, end] = rangeInView();
    for (int index = first; index < end; ++index) {
        const Thumbnail& item = items_[index];
        const QRect cell = cellAt(index);
        // The region is tested and not its bounding rectangle, so cells that lie between two
        // changed ones are not drawn again.
        const QRect dirty = event->region().intersected(cell).boundingRect();
        if (dirty.isEmpty())
            continue;
        // When only a picture has arrived, its labels need not be laid out again.
        if (const QRect area = thumbnailLayout(item, cell).picture; area.contains(dirty))
            paintThumbnailPicture(painter, area, item, pictureOf(item.id));
        else
            paintThumbnail(painter, cell, item, pictureOf(item.id), item.id == hovered_);
    }
}

void ThumbnailGrid::scrollContentsBy(int, int dy)
{
    // Moves the pixels already painted, so that only the uncovered strip needs a paint event.
    viewport()->scroll(0, dy);
}

void ThumbnailGrid::resizeEvent(QResizeEvent*)
{
    updateScrollRange();
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event)
{
    // Cleared first, so that a press on the background or a tick label leaves no earlier item to
    // be dragged or activated.
    pressed_ = 0;
    const Thumbnail* item = itemAt(event->pos());
    if (!item || event->button() != Qt::LeftButton)
        return;
    // The bottom label of an Import item works as its tick box and leaves the selection as it is.
    if (item->kind == ThumbnailKind::Import &&
        thumbnailLayout(*item, cellOf(item->id)).bottomLabel.contains(event->pos()))
        return setChecked(item->id, !item->Checked);
    pressed_ = item->id;
    pressedAt_ = event->pos();
    select(item->id, item->kind != ThumbnailKind::Import && event->modifiers().testFlag(Qt::ControlModifier));
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent* event)
{
    const Thumbnail* under = itemAt(event->pos());
    setHovered(under ? under->id : 0);

    // The item is looked up again by id, since it may have been removed after the press.
    const Thumbnail* held = event->buttons() == Qt::LeftButton ? find(pressed_) : nullptr;
    if (held && held->kind != ThumbnailKind::Import && held->kind != ThumbnailKind::Report &&
        (event->pos() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        startDrag(*held);
}

void ThumbnailGrid::startDrag(const Thumbnail& item)
{
    pressed_ = 0;
    const QRect cell = cellOf(item.id);
    // Qt deletes the drag object when the drag is over, and the drag object owns its mime data.
    auto* drag = new QDrag(this);
    drag->setMimeData(new ThumbnailDrag(item, isOnLabel(item, cell, pressedAt_)));
    // Small, and beside the pointer, so that the tab it is dropped on stays readable.
    drag->setPixmap(viewport()->grab(cell).scaled(cell_ * devicePixelRatioF() / 2, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
    // For a cell 132 high the hot spot is (-8, 74) and the pixmap is 66 high, so it sits 8 pixels
    // to the right of the pointer and ends 8 above it.
    drag->setHotSpot({-8, cell_.height() / 2 + 8});
    // This runs an event loop until the drop, in which the grid may change, so item must not be
    // used afterwards.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Thumbnail* item = itemAt(event->pos());
    // It counts as a double click only if the first press was on this same item. A press on a tick
    // label leaves pressed_ at 0, so a quick second click there is handled as a press and toggles
    // again.
    if (!item || item->id != std::exchange(pressed_, 0) || event->button() != Qt::LeftButton)
        return mousePressEvent(event);
    Q_EMIT activated(item->id);
}

void ThumbnailGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened with the keyboard has no useful pointer position, so it belongs to the current
    // item and opens at the centre of its cell.
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    if (const Thumbnail* item = byKey ? current() : itemAt(event->pos()))
        Q_EMIT menuRequested(item->id,
                             byKey ? viewport()->mapToGlobal(cellOf(item->id).center()) : event->globalPos());
    else
        Q_EMIT backgroundMenuRequested(event->globalPos());
}

bool ThumbnailGrid::viewportEvent(QEvent* event)
{
    // No move event follows once the pointer has left, so the hover is taken off here.
    if (event->type() == QEvent::Leave)
        setHovered(0);
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showHint(help->pos(), help->globalPos());
    return true;
}

void ThumbnailGrid::setHovered(ThumbnailId id)
{
    if (id == hovered_)
        return;
    // The exchange stores the new id and returns the old one, so that both cells are repainted.
    // For id 0 the rectangle is empty and nothing is repainted.
    viewport()->update(cellOf(std::exchange(hovered_, id)));
    viewport()->update(cellOf(id));
    viewport()->setCursor(id ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ThumbnailGrid::showHint(const QPoint& position, const QPoint& globalPosition)
{
    const Thumbnail* item = itemAt(position);
    if (!item)
        return QToolTip::hideText();
    const QRect cell = cellOf(item->id);
    QString text = item->hint;
    if (thumbnailLayout(*item, cell).topLabel.contains(position)) {
        text = item->captionHint.isEmpty() ? item->topLabel() : item->captionHint;
    } else if (text.isEmpty() && item->kind == ThumbnailKind::File) {
        // The carriage return becomes a line break in asToolTip; trimmed removes it when there is
        // no note.
        text = (megabytesText(QFileInfo(item->FileName).size()) + '\r' + item->Anteckning).trimmed();
    } else if (text.isEmpty() && item->kind == ThumbnailKind::Dicom) {
        const QSize size = pictureOf(item->id).size();
        text = TranslateText("Bildens storlek: ") + megabytesText(qint64(size.width()) * size.height() * 3);
    }
    // An empty text hides the tip, whereas markup around nothing would not be empty. The tip also
    // goes when the pointer leaves the cell.
    QToolTip::showText(globalPosition, text.isEmpty() ? text : asToolTip(text), viewport(), cell);
}

} // namespace orvand
