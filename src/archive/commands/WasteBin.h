#pragma once
// The waste-bin button, which also takes thumbnails and visit pictures that are dropped on it.

#include "archive/grid/Thumbnail.h"

#include <QToolButton>

namespace orvand {

class WasteBin : public QToolButton {
    Q_OBJECT

public:
    explicit WasteBin(QAction* action);

Q_SIGNALS:
    void thumbnailDropped(orvand::ThumbnailId id);
    void visitSlotDropped(int slot);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace orvand
