#pragma once
// The pictures that the editor can step through, as whoever opened it offers them.

#include "editor/document/EditorItem.h"

#include <QImage>

#include <optional>

namespace orvand {

class PictureBrowser {
public:
    using Id = quint64;
    enum class Direction { Previous = -1, Next = 1 };

    virtual ~PictureBrowser() = default;

    virtual EditorItem current() const = 0;
    virtual std::optional<Id> neighbour(Direction direction, bool markedOnly) const = 0;
    virtual QImage icon(Id id) const = 0;
    /// False when the picture is no longer there.
    virtual bool moveTo(Id id) = 0;

    virtual void currentSaved() = 0;
    /// The editor shows a new picture from now on, which has no neighbours.
    virtual void savedAsNew() = 0;
};

} // namespace orvand
