/*
 * A tool button that triggers its action when clicked and also accepts dragged thumbnails and
 * visit pictures. dragEnterEvent decides what may be dropped, and dropEvent merely reports the id
 * or the slot by signal; nothing is deleted here.
 */
#include "archive/commands/WasteBin.h"

#include "archive/grid/ThumbnailDrag.h"
#include "archive/visits/VisitSlot.h"

#include <QDragEnterEvent>

namespace orvand {

WasteBin::WasteBin(QAction* action)
{
    setObjectName("wasteBin");
    setDefaultAction(action);
    setAcceptDrops(true);
    setIconSize({32, 32});
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WasteBin::dragEnterEvent(QDragEnterEvent* event)
{
    // A stored DICOM object is deleted in the editor only.
    const ThumbnailDrag* drag = ThumbnailDrag::from(event->mimeData());
    event->setAccepted(drag ? drag->item.kind != ThumbnailKind::Dicom || drag->item.isRed()
                            : dynamic_cast<const VisitSlotDrag*>(event->mimeData()) != nullptr);
    // The pressed look tells the user that a drop will be taken.
    setDown(event->isAccepted());
}

void WasteBin::dragLeaveEvent(QDragLeaveEvent*)
{
    setDown(false);
}

void WasteBin::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the button has to be released here as well.
    setDown(false);
    if (const ThumbnailDrag* drag = ThumbnailDrag::from(event->mimeData()))
        Q_EMIT thumbnailDropped(drag->item.id);
    else if (const auto* visit = dynamic_cast<const VisitSlotDrag*>(event->mimeData()))
        Q_EMIT visitSlotDropped(visit->slot);
}

} // namespace orvand
