/*
 * Wraps the calls of Connection so that an Error ends in a message and a fallback value instead of
 * reaching the window. The two fill functions share readChoices(), which puts "Alla" before the
 * rows read. They clear their widget before reading, so a failure leaves it empty, without even
 * "Alla".
 */
#include "core/db/QueryHelpers.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>

namespace orvand {
namespace {

QString openFailureText(const QString& table, const std::exception& error)
{
    return TranslateText("Det gick inte att öppna tabellen ") + table + "!\r\r" + errorText(error);
}

void showStatementFailure(const QString& sql, const std::exception& error)
{
    ShowMessageText(TranslateText("Det gick inte att utföra SQL-frågan ") + '\r' + sql + "\r\r" +
                    errorText(error));
}

using Choices = QList<std::pair<QString, QVariant>>;

/// Empty after a failure.
Choices readChoices(Connection& db, const QString& sql, const QString& textColumn, const QString& idColumn)
{
    // The list is built whole inside the try: an error at a later row also discards the rows
    // before it, so a partial list is never shown.
    try {
        // The invalid QVariant tells "Alla" apart from a row whose id is 0.
        Choices choices{{TranslateText("Alla"), {}}};
        for (const Row& row : db.rows(sql))
            choices.append({row.text(textColumn), row.integer(idColumn)});
        return choices;
    } catch (const Error& error) {
        // The message names the word after the first FROM that one follows: "SELECT ID FROM ROOMS"
        // gives ROOMS. Without a match the name is empty.
        static const QRegularExpression from(R"(\bFROM\s+(\w+))", QRegularExpression::CaseInsensitiveOption);
        ShowError(openFailureText(from.match(sql).captured(1), error));
        return {};
    }
}

} // namespace

void showOpenFailure(const QString& table, const std::exception& error)
{
    ShowMessageText(openFailureText(table, error));
}

std::optional<Rows> OpenSqlQuery(Connection& db, const QString& sql, const Params& params)
{
    try {
        return db.rows(sql, params);
    } catch (const Error& error) {
        ShowMessageText(TranslateText("Det gick inte att utföra SQL-frågan:") + ' ' + sql + "!\r\r" +
                        error.message());
        return {};
    }
}

std::optional<int> SelectMaxValue(Connection& db, const QString& table, const QString& column)
{
    try {
        // A highest value of 41 gives 42. The number is only read, not reserved.
        return db.integer("SELECT MAX(" + sqlIdentifier(column) + ") FROM " + sqlIdentifier(table)) + 1;
    } catch (const Error& error) {
        showOpenFailure(table + ", " + column, error);
        return {};
    }
}

std::optional<int> SelectSingleResult(Connection& db, const QString& sql, const Params& params)
{
    try {
        const std::optional<Row> row = db.row(sql, params);
        // A result without a column RESULT also counts as 0, so an empty optional always means a
        // failure that the user has been told of.
        return row && row->has("RESULT") ? row->integer("RESULT") : 0;
    } catch (const Error& error) {
        showStatementFailure(sql, error);
        return {};
    }
}

int SelectIntegerResult(Connection& db, const QString& sql, const Params& params)
{
    // The caller cannot tell a failure from a true 0 here; SelectSingleResult() keeps the two
    // apart.
    return guardedValue(
        "Det uppstod ett fel vid hämtning av data!", 0, [&] { return db.integer(sql, params); },
        ShowMessageText);
}

bool ExecSqlStatement(Connection& db, const QString& sql, const Params& params)
{
    try {
        // Success means that the statement ran, even if it touched no row.
        db.execute(sql, params);
        return true;
    } catch (const Error& error) {
        showStatementFailure(sql, error);
        return false;
    }
}

void FillComboFromSql(Connection& db, const QString& sql, QComboBox& combo, const QString& textColumn,
                      const QString& idColumn, std::optional<int> selectedId)
{
    combo.clear();
    for (const auto& [text, id] : readChoices(db, sql, textColumn, idColumn))
        combo.addItem(text, id);
    // findData() gives -1 for an id that is not in the list, which max() turns into 0, the place
    // of "Alla".
    combo.setCurrentIndex(selectedId ? std::max(0, combo.findData(*selectedId)) : 0);
}

void FillCheckListFromQuery(Connection& db, const QString& sql, QListWidget& list, const QString& textColumn,
                            const QString& idColumn)
{
    list.clear();
    for (const auto& [text, id] : readChoices(db, sql, textColumn, idColumn)) {
        // Giving the list as parent both adds the item and makes the list its owner.
        auto* item = new QListWidgetItem(text, &list);
        item->setData(Qt::UserRole, id);
        // A list item shows a tick box only once it has a check state.
        item->setCheckState(Qt::Unchecked);
    }
    list.setCurrentRow(0);
}

} // namespace orvand
