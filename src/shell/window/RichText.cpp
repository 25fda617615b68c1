#include "shell/window/RichText.h"

#include <QTextDocumentFragment>
#include <QTextEdit>

namespace orvand {

void addDagantText(QTextEdit& box, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment)
{
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    if (!box.document()->isEmpty())
        cursor.insertBlock();

    QTextBlockFormat paragraph;
    paragraph.setAlignment(alignment);
    cursor.setBlockFormat(paragraph);
    QTextCharFormat letters;
    letters.setFont(font);
    letters.setForeground(color);
    cursor.insertText(text, letters);
    box.setTextCursor(cursor);
}

void InsertIntoRichedit(QTextEdit& destination, const QTextEdit& source)
{
    destination.textCursor().insertFragment(source.textCursor().selection());
}

} // namespace orvand
