/*
 * Paints one visit picture, or the slot's number in a dashed frame while there is none, and takes
 * part in drag and drop both ways. A dropped thumbnail is only handed to the callback; the picture
 * changes when the owner calls setPicture.
 */
#include "archive/visits/VisitSlot.h"

#include "archive/grid/ThumbnailDrag.h"
#include "archive/grid/ThumbnailPainter.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QPainter>
#include <QTimer>

namespace orvand {

VisitSlot::VisitSlot(int number, std::function<void(const Thumbnail&)> dropped)
    : number_(number), dropped_(std::move(dropped))
{
    setObjectName(QString("visitSlot%1").arg(number));
    setAcceptDrops(true);
    setMinimumSize(120, 60);
}

void VisitSlot::setPicture(const QImage& picture, const QString& hint)
{
    picture_ = picture;
    setToolTip(hint.toHtmlEscaped());
    update();
}

void VisitSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kSurroundColor);
    if (!picture_.isNull())
        return paintFitted(painter, rect().adjusted(3, 3, -3, -3), picture_);
    painter.setPen(QPen(kQuietTextColor.darker(150), 1, Qt::DashLine));
    // drawRect covers one pixel more than the rectangle's width and height, hence 7 against 6. In
    // a slot 120 wide the frame runs from 6 to 113, which leaves six pixels on both sides.
    painter.drawRect(rect().adjusted(6, 6, -7, -7));
    painter.setPen(kQuietTextColor);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
}

void VisitSlot::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    // Qt deletes the drag object itself, and the drag owns its mime data, so neither is deleted
    // here.
    auto* drag = new QDrag(this);
    drag->setMimeData(new VisitSlotDrag(number_));
    drag->exec(Qt::MoveAction);
}

void VisitSlot::dragEnterEvent(QDragEnterEvent* event)
{
    const ThumbnailDrag* drag = ThumbnailDrag::from(event->mimeData());
    event->setAccepted(drag && drag->item.isStored());
}

// The item is copied, as the mime data goes away with the drag. With the slot as the timer's
// context, nothing is called if the slot is deleted first.
void VisitSlot::dropEvent(QDropEvent* event)
{
    // Once the drag has ended: a message box cannot be answered during it.
    if (const ThumbnailDrag* drag = ThumbnailDrag::from(event->mimeData()))
        QTimer::singleShot(0, this, [this, item = drag->item] { dropped_(item); });
}

} // namespace orvand
