/*
 * Holds the base of the register's pages and the dialogue loops they share for asking, storing and
 * asking again. Statements run on the session's one connection, and failures end as a message and
 * a false result. The loops keep what the user typed, so a refused text can be corrected rather
 * than entered anew.
 */
#include "admin/register/RegisterPage.h"

#include "core/db/ChangedElsewhere.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"

namespace orvand {

RegisterPage::RegisterPage(RegisterSession& session) : session_(session)
{
    if (session.context.isReadOnly())
        settings_.refuseChanges(writeRightRefusal());
}

bool RegisterPage::allowsChange() const
{
    if (!context().isReadOnly())
        return true;
    ShowMessageText(writeRightRefusal());
    return false;
}

bool RegisterPage::ExecuteSQL(const QString& statement, const Params& params) const
{
    return executeAndCommit(db(), statement, params);
}

bool executeAndCommit(Connection& db, const QString& statement, const Params& params)
{
    // The commit takes in everything pending on this connection, so edits the page wrote earlier
    // are stored along with the statement.
    try {
        db.execute(statement, params);
        db.commit();
        return true;
    } catch (const std::exception& error) {
        ShowError(TranslateText("Det gick inte att utföra SQL-frågan ") + '\r' + statement + "\r\r" +
                  errorText(error));
        return false;
    }
}

bool confirm(const QString& question, const QString& subject)
{
    return AskYesNoRaw(TranslateText(question) + subject) == Answer::Yes;
}

std::optional<QString> askForText(const QString& caption, const QString& prompt, QString text, int maxLength,
                                  const std::function<QString(const QString&)>& refusal)
{
    // A blank text brings the question back without a message. An accepted text is returned
    // untrimmed, outer spaces included.
    while (InputQueryForm(caption, prompt, text, {}, maxLength)) {
        if (text.trimmed().isEmpty())
            continue;
        const QString objection = refusal ? refusal(text) : QString();
        if (objection.isEmpty())
            return text;
        ShowMessageText(objection);
    }
    return {};
}

bool storedUnlessChangedElsewhere(const std::function<void()>& store, const StoredNow& storedNow,
                                  const QString& sentence)
{
    // Only ChangedElsewhere is handled; any other exception from the store passes to the caller.
    try {
        store();
        return true;
    } catch (const ChangedElsewhere& refusal) {
        const std::optional<QString> present = storedNow ? storedNow() : std::nullopt;
        ShowMessageText(failureText(sentence, refusal) +
                        (present ? "\r\r" + TranslateText("Sparat nu: ") + *present : QString()));
        return false;
    }
}

void retypeUntilStored(const Row& row, const Retyping& how)
{
    // Example: the row holds A, the user types B and another workstation has saved C. The first
    // store compares with A and is refused, the reread puts C into `shown`, and the next round
    // offers B and stores it against C. If the reread finds no row, `shown` is empty and the loop
    // ends without storing.
    std::optional<Row> shown = row;
    std::optional<QString> typed;
    while (shown) {
        typed = how.ask(*shown, typed);
        if (!typed)
            return;
        const Row asked = *shown;
        const auto present = [&]() -> std::optional<QString> {
            shown = how.reread();
            return shown ? std::optional(shown->text(how.column)) : std::nullopt;
        };
        if (storedUnlessChangedElsewhere([&] { how.store(asked, *typed); }, present, how.sentence))
            return;
    }
}

} // namespace orvand
