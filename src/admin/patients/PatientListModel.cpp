/*
 * Serves the hits of a patient search to a Qt view. setRows takes the first hits and a function
 * that reads them all; fetchMore calls that function once, when the view wants more, and appends
 * the patients not yet listed. The first row's HITS tells how many there are in all.
 */
#include "admin/patients/PatientListModel.h"

#include "core/db/QueryHelpers.h"
#include "core/translation/Translation.h"

namespace orvand {
namespace {

constexpr std::array kTitles{"Efternamn", "Förnamn", "Personnr", "Telefon"};

} // namespace

void PatientListModel::setRows(Rows rows, std::function<Rows()> readAll)
{
    beginResetModel();
    rows_ = std::move(rows);
    readAll_ = std::move(readAll);
    endResetModel();
}

void PatientListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Rows more;
    try {
        // Empties readAll_ before the read, so canFetchMore is false from now on and a failed read
        // is not tried again at each scroll.
        more = std::exchange(readAll_, {})();
    } catch (const Error& error) {
        showOpenFailure("KUNDER", error);
    }
    // The shown rows stay as they are: if the register has changed, the highlight must not slip to
    // another patient.
    QSet<int> shown;
    for (const Row& row : std::as_const(rows_))
        shown << row.integer("PATIENTNR");
    more.removeIf([&](const Row& row) { return shown.contains(row.integer("PATIENTNR")); });
    if (more.isEmpty())
        return;
    // Qt wants the first and last new row: 50 shown and 20 more give 50 to 69.
    beginInsertRows({}, rows_.size(), rows_.size() + more.size() - 1);
    rows_ += more;
    endInsertRows();
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTitles.size();
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    // Cells are taken by position, so the query must select the columns of kTitles first and in
    // that order.
    return role == Qt::DisplayRole ? rows_.at(index.row()).at(index.column()) : QVariant();
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return role == Qt::DisplayRole && orientation == Qt::Horizontal ? TranslateText(kTitles.at(section))
                                                                    : QVariant();
}

} // namespace orvand
