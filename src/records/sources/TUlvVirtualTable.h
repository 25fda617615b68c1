#pragma once
// DICOM answers as the rows of a table in memory. Its SQL text only names the columns and, in the
// WHERE clause, the values to search for. Several sources may add to one table in turn.

#include "records/sources/SearchItem.h"

#include <QVariant>

namespace orvand {

class TUlvVirtualTable {
public:
    static constexpr const char* kServerColumn = "DICOMSERVER";
    /// The object as the bytes of a DICOM file.
    static constexpr const char* kObjectColumn = "ULV_DICOMOBJECT";
    /// The number of the source.
    static constexpr const char* kHandlerColumn = "ULV_DICOMHANDLER";

    const QString& SQL() const { return sql_; }
    /// Drops the columns that the text no longer names and adds the new ones.
    void setSQL(const QString& sql);

    /// One item for each column that is named after an attribute.
    SearchItems searchItems() const;

    /// Adds a row, and the columns it needs, when every item's value occurs in the object and the
    /// source has not added it before.
    bool addObject(const DicomDataSet& object, const SearchItems& items, const QString& serverName,
                   int handler);
    void setInLastRow(const QString& column, const QVariant& value);

    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    /// Column names are matched without regard to case.
    QVariant value(int row, const QString& column) const { return rows_.value(row).value(column.toUpper()); }

private:
    void addColumn(const QString& name);

    QString sql_;
    QStringList columns_;
    QList<QVariantHash> rows_;
    QSet<QPair<int, QString>> added_;
};

} // namespace orvand
