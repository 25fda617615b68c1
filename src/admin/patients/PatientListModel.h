#pragma once
// The hits of a patient search as a table. Those beyond the first are read when the list reaches them.

#include "platform/database/Row.h"

#include <QAbstractTableModel>

#include <functional>

namespace orvand {

class PatientListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(Rows rows, std::function<Rows()> readAll = {});
    int hitCount() const { return rows_.isEmpty() ? 0 : rows_.first().integer("HITS"); }
    const Rows& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows_.size();
    }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex&) const override { return readAll_ && rows_.size() < hitCount(); }
    void fetchMore(const QModelIndex& parent) override;

private:
    Rows rows_;
    std::function<Rows()> readAll_;
};

} // namespace orvand
