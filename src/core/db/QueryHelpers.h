#pragma once
// Small queries for windows. Each one shows its own failure to the user and gives a neutral result.

#include "platform/database/Connection.h"

class QComboBox;
class QListWidget;

namespace orvand {

/// "Det gick inte att öppna tabellen <table>!" and the reason.
void showOpenFailure(const QString& table, const std::exception& error);

/// Empty after a failure.
std::optional<Rows> OpenSqlQuery(Connection& db, const QString& sql, const Params& params = {});
/// One more than the column's highest value; empty after a failure.
std::optional<int> SelectMaxValue(Connection& db, const QString& table, const QString& column);
/// The column RESULT of the first row, 0 when there is none; empty after a failure.
std::optional<int> SelectSingleResult(Connection& db, const QString& sql, const Params& params = {});
/// The first column of the first row; 0 when there is none and after a failure.
int SelectIntegerResult(Connection& db, const QString& sql, const Params& params = {});
bool ExecSqlStatement(Connection& db, const QString& sql, const Params& params = {});

/// "Alla" (without data), then one item per row with its id as Qt::UserRole data.
/// Selects the item of `selectedId`, or else "Alla".
void FillComboFromSql(Connection& db, const QString& sql, QComboBox& combo, const QString& textColumn,
                      const QString& idColumn, std::optional<int> selectedId = {});
/// The same items, with tick boxes.
void FillCheckListFromQuery(Connection& db, const QString& sql, QListWidget& list, const QString& textColumn,
                            const QString& idColumn);

} // namespace orvand
