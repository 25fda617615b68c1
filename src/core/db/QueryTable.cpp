/*
 * Lays out the table in two passes, because the padding of the first line depends on the longest
 * cell of the last. The first pass turns the cells into text and finds each column's width, and
 * the second writes the padded lines at the cursor.
 */
#include "core/db/QueryTable.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace orvand {
namespace {

constexpr int kColumnGap = 2;

QString cellText(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString("yyyy-MM-dd HH:mm:ss")
                                                  : value.toString();
}

QString padded(const QStringList& cells, const QList<qsizetype>& widths)
{
    QString line;
    // A column whose longest text has 5 characters takes 7 with the gap, so "Anna" gets three
    // blanks.
    for (qsizetype column = 0; column < cells.size(); ++column)
        line += cells[column].leftJustified(widths[column] + kColumnGap);
    return line + '\n';
}

} // namespace

void QueryToRichEditTable(const QStringList& titles, const Rows& rows, QTextCursor cursor,
                          const QTextCharFormat& format, Qt::Alignment alignment)
{
    QList<qsizetype> widths;
    for (const QString& title : titles)
        widths << title.size();
    QList<QStringList> lines;
    for (const Row& row : rows) {
        QStringList& cells = lines.emplaceBack();
        for (int column = 0; column < titles.size(); ++column) {
            // Cells are taken by position, not by name: the query's columns must come in the order
            // of the titles, and any beyond them are left out.
            cells << cellText(row.at(column));
            widths[column] = std::max(widths[column], cells.last().size());
        }
    }

    QTextBlockFormat block;
    block.setAlignment(alignment);
    QTextCharFormat heading = format;
    heading.setFontWeight(QFont::Bold);
    heading.setFontUnderline(true);

    // The edit block makes the whole table one step for undo.
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(block);
    cursor.insertText(padded(titles, widths), heading);
    for (const QStringList& cells : lines)
        cursor.insertText(padded(cells, widths), format);
    cursor.endEditBlock();
}

} // namespace orvand
