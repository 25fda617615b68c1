#include "admin/patients/PatientListModel.h"

#include "core/translation/Translation.h"

namespace orvand {
namespace {

constexpr std::array kTitles{"Efternamn", "Förnamn", "Personnr", "Telefon"};

} // namespace

void PatientListModel::setRows(Rows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTitles.size();
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    return role == Qt::DisplayRole ? rows_.at(index.row()).at(index.column()) : QVariant();
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return role == Qt::DisplayRole && orientation == Qt::Horizontal ? TranslateText(kTitles.at(section))
                                                                    : QVariant();
}

} // namespace orvand
