#pragma once
// What a drag of a thumbnail carries. It never leaves the process.

#include "archive/grid/Thumbnail.h"

#include <QMimeData>

namespace orvand {

class ThumbnailDrag : public QMimeData {
public:
    ThumbnailDrag(Thumbnail dragged, bool heldByLabel) : item(std::move(dragged)), byLabel(heldByLabel)
    {
        setData("application/x-orvand-thumbnail", QByteArray::number(item.id));
    }

    /// Null for any other kind of drag.
    static const ThumbnailDrag* from(const QMimeData* data)
    {
        return dynamic_cast<const ThumbnailDrag*>(data);
    }

    const Thumbnail item;
    const bool byLabel;
};

} // namespace orvand
