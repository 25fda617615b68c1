/*
 * Holds the values of one result row beside a list of column names, matched by position. Lookups
 * go through find(), which ignores case and takes the first match. indexOf() turns a miss into an
 * Error, so value(), set() and the typed readers throw on an unknown column, while has() answers
 * false.
 */
#include "platform/database/Row.h"

#include "platform/Error.h"

namespace orvand {

Row::Row(std::shared_ptr<const QStringList> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

QStringList Row::columns() const
{
    // The list may be null, which reads as no columns; find() touches it only when there are
    // values.
    return columns_ ? *columns_ : QStringList();
}

qsizetype Row::find(QAnyStringView column) const
{
    for (qsizetype index = 0; index < values_.size(); ++index) {
        const QString& name = columns_->at(index);
        if (name.size() == column.size() && QAnyStringView::compare(name, column, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

qsizetype Row::indexOf(QAnyStringView column) const
{
    const qsizetype index = find(column);
    if (index < 0)
        throw Error("Fältet " + column.toString() + " finns inte.");
    return index;
}

bool Row::has(QAnyStringView column) const
{
    return find(column) >= 0;
}

const QVariant& Row::value(QAnyStringView column) const
{
    return values_.at(indexOf(column));
}

std::optional<int> Row::optionalInteger(QAnyStringView column) const
{
    const QVariant& stored = value(column);
    // Null stays apart from zero: a stored 0 gives 0, a null gives nullopt.
    return stored.isNull() ? std::nullopt : std::optional(stored.toInt());
}

bool Row::flag(QAnyStringView column) const
{
    const QVariant& stored = value(column);
    // Columns that are not boolean count as true only when they hold exactly "T"; "t", "1" and
    // null are false.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : stored.toString() == u"T";
}

void Row::set(QAnyStringView column, const QVariant& value)
{
    values_[indexOf(column)] = value;
}

Params Row::toParams() const
{
    Params params;
    for (qsizetype index = 0; index < values_.size(); ++index)
        params.append({columns_->at(index), values_.at(index)});
    return params;
}

} // namespace orvand
