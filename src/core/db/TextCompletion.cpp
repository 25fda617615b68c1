/*
 * Looks up one stored value that begins with the typed text and adds its remainder to the field as
 * a selection.
 */
#include "core/db/TextCompletion.h"

#include <QLineEdit>

namespace orvand {

void AutoCompleteText(Connection& db, QLineEdit& edit, const QString& table, const QString& column)
{
    const QString typed = edit.text();
    // Completing in the middle of a text would move the cursor away from where the user is typing.
    if (typed.isEmpty() || typed.back().isSpace() || edit.cursorPosition() != typed.size())
        return;
    try {
        const QString name = sqlIdentifier(column);
        const QString rest = db.text("SELECT " + name + " FROM " + sqlIdentifier(table) + " WHERE " +
                                         beginsWith(name, "typed") + " ORDER BY 1 LIMIT 1",
                                     prefixParams("typed", typed))
                                 .mid(typed.size());
        // "An" with a stored "ANNA" becomes "Anna", and "AN" becomes "ANNA".
        edit.setText(typed + (typed.back() >= 'a' ? rest.toLower() : rest.toUpper()));
        edit.setCursorPosition(edit.text().size());
        edit.cursorBackward(true, edit.text().size() - typed.size());
    } catch (const Error&) {
        // Typing goes on without the help.
    }
}

} // namespace orvand
