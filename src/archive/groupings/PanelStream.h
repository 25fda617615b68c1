#pragma once
// The binary component stream in which a panel's design is stored. It holds the place, the caption, the
// codes, the group number, the size switch and the tab; the rest of a panel has columns of its own.

#include "archive/groupings/Grouping.h"

#include <QByteArray>

namespace orvand {

QByteArray writePanelStream(const GroupPanel& panel);

/// Skips the properties that it does not know. Throws Error for anything that is not a whole stream.
GroupPanel readPanelStream(const QByteArray& bytes);

} // namespace orvand
