#pragma once
// Writes rows into a rich text as a table of blank-padded columns, for a fixed-width font.

#include "platform/database/Row.h"

class QTextCharFormat;
class QTextCursor;

namespace orvand {

/// A bold, underlined line of `titles`, one per column, and then a line per row.
void QueryToRichEditTable(const QStringList& titles, const Rows& rows, QTextCursor cursor,
                          const QTextCharFormat& format, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace orvand
