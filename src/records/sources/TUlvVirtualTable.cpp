/*
 * Turns a query's text into column names and search values by pattern matching, then collects the
 * DICOM objects that match as rows. setSQL settles the columns, searchItems reads the WHERE
 * values, and addObject tests an object against such items before it fills a row. Rows are keyed
 * by the upper-case column name, while the column list keeps the spelling it was given.
 */
#include "records/sources/TUlvVirtualTable.h"

#include "platform/dicom/DicomDictionary.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvand {
namespace {

constexpr int kMostColumns = 50;

QRegularExpressionMatch search(const QString& pattern, const QString& text)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption)
        .match(text);
}

} // namespace

void TUlvVirtualTable::setSQL(const QString& sql)
{
    sql_ = sql;
    const auto select = search(R"(\bSELECT\b(.*?)\bFROM\b)", sql);
    // Without SELECT and FROM the text is kept, but columns and rows stay as they were.
    if (!select.hasMatch())
        return;
    const QString list = select.captured(1);
    // Goes through a copy, because the loop removes from columns_.
    for (const QString& column : QStringList(columns_)) {
        if (list.contains(column))
            continue;
        columns_.removeOne(column);
        for (QVariantHash& row : rows_)
            row.remove(column.toUpper());
    }
    for (const QString& name : list.split(',').mid(0, kMostColumns)) {
        // The first empty name ends the list: "A,,B" adds only A.
        if (name.trimmed().isEmpty())
            break;
        addColumn(name.trimmed());
    }
}

SearchItems TUlvVirtualTable::searchItems() const
{
    const QString where = search(R"(\bWHERE\b(.*))", sql_).captured(1).toUpper();
    SearchItems items;
    for (const QString& column : columns_)
        if (const auto tag = DicomDictionary::TagOfKeyword(column)) {
            // The (?| group gives both alternatives number 1, so a quoted value may hold spaces
            // while a bare one ends at the first. A column without a condition gets an empty
            // value.
            const auto condition =
                search("\\b" + QRegularExpression::escape(column) + R"(\s*=\s*(?|'([^']*)'|(\S+)))", where);
            items.push_back({*tag, condition.captured(1).trimmed()});
        }
    return items;
}

bool TUlvVirtualTable::addObject(const DicomDataSet& object, const SearchItems& items,
                                 const QString& serverName, int handler)
{
    const std::pair identity(handler, object.GetText(tags::SOPInstanceUID));
    if (added_.contains(identity) ||
        !std::ranges::all_of(items, [&](const SearchItem& item) { return item.occursIn(object); }))
        return false;
    added_.insert(identity);

    for (const DicomTag tag : {tags::SOPInstanceUID, tags::StudyInstanceUID, tags::SeriesInstanceUID})
        addColumn(DicomDictionary::GetName(tag));
    for (const SearchItem& item : items)
        addColumn(DicomDictionary::GetName(item.tag));
    QVariantHash& row = rows_.emplace_back();
    for (const QString& column : columns_)
        if (const auto tag = DicomDictionary::TagOfKeyword(column))
            row.insert(column.toUpper(), object.GetText(*tag));
    if (columns_.contains(kServerColumn, Qt::CaseInsensitive))
        row.insert(kServerColumn, serverName);
    // Unlike the server's name, which is filled in only when the column is there, the handler's
    // number goes into each row.
    setInLastRow(kHandlerColumn, handler);
    return true;
}

void TUlvVirtualTable::setInLastRow(const QString& column, const QVariant& value)
{
    addColumn(column);
    rows_.last().insert(column.toUpper(), value);
}

void TUlvVirtualTable::addColumn(const QString& name)
{
    if (!name.isEmpty() && !columns_.contains(name, Qt::CaseInsensitive))
        columns_.append(name);
}

} // namespace orvand
