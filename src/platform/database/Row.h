#pragma once
// The values that go into and come out of a statement. Rows are plain values, detached from their
// connection: they can be kept, copied and handed to another thread.

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace orvand {

/// One named value for a statement. bool is stored as the flag 'T' or 'F'; QVariant(), an empty
/// optional and an invalid date are NULL; QList<int> and QStringList go with `= ANY(:name)`.
struct Param {
    Param(QString paramName, QVariant paramValue) : name(std::move(paramName)), value(std::move(paramValue))
    {
    }
    Param(QString paramName, const QList<int>& values)
        : Param(std::move(paramName), QVariant::fromValue(values))
    {
    }
    template <class T>
    Param(QString paramName, const std::optional<T>& maybe)
        : Param(std::move(paramName), maybe ? QVariant(*maybe) : QVariant())
    {
    }

    QString name;
    QVariant value;
};
using Params = QList<Param>;

/// Column names are matched without regard to case, and an unknown one throws.
/// NULL reads as 0, "", false or an invalid date.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, QVariantList values);

    /// In capitals.
    QStringList columns() const;
    bool has(QAnyStringView column) const;
    const QVariant& at(int index) const { return values_.at(index); }
    const QVariant& value(QAnyStringView column) const;

    bool isNull(QAnyStringView column) const { return value(column).isNull(); }
    int integer(QAnyStringView column) const { return value(column).toInt(); }
    std::optional<int> optionalInteger(QAnyStringView column) const;
    double real(QAnyStringView column) const { return value(column).toDouble(); }
    QString text(QAnyStringView column) const { return value(column).toString(); }
    /// True for 'T' and for an SQL truth value that holds.
    bool flag(QAnyStringView column) const;
    QDate date(QAnyStringView column) const { return value(column).toDate(); }
    QDateTime dateTime(QAnyStringView column) const { return value(column).toDateTime(); }
    QByteArray bytes(QAnyStringView column) const { return value(column).toByteArray(); }

    /// Changes this copy only.
    void set(QAnyStringView column, const QVariant& value);
    /// Every column as a parameter, to write the row elsewhere.
    Params toParams() const;

private:
    qsizetype find(QAnyStringView column) const;
    qsizetype indexOf(QAnyStringView column) const;

    std::shared_ptr<const QStringList> columns_;
    QVariantList values_;
};
using Rows = QList<Row>;

} // namespace orvand
