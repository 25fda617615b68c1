// Formatted text in a rich-text box, as the suite's day notes are built.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QTextEdit;

namespace orvand {

/// Appends the text as a paragraph of its own, and leaves the caret at the end.
void addDagantText(QTextEdit& box, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment);

/// Copies the source's selection, with its formatting, over the destination's.
void InsertIntoRichedit(QTextEdit& destination, const QTextEdit& source);

} // namespace orvand
