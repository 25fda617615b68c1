/*
 * Attaches helps to a text field that act on typed characters only. The key press sets a flag, and
 * the textEdited that follows consumes it. Both helps read their switch at each character, so the
 * context must outlive the field.
 */
#include "admin/cards/TextHelps.h"

#include "core/context/ModuleContext.h"
#include "core/db/TextCompletion.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvand {
namespace {

/// Acts after each typed character, but not after deleting, pasting or moving.
class AfterTyping : public QObject {
public:
    AfterTyping(QLineEdit* edit, const std::function<void()>& act) : QObject(edit)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, act] {
            // Cleared before acting, so one key press acts at most once.
            if (std::exchange(typing_, false))
                act();
        });
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Backspace and Ctrl+V carry control characters and arrow keys no text, so none of
            // them counts.
            typing_ = !text.isEmpty() && text.front().isPrint();
        } else if (event->type() == QEvent::KeyRelease) {
            // A character that the field refused leaves the flag set; without this, a later paste
            // by mouse would pass for typing.
            typing_ = false;
        }
        return false;
    }

    bool typing_ = false;
};

} // namespace

void addFirstLetterCapital(const ModuleContext& context, QLineEdit* edit)
{
    new AfterTyping(edit, [&context, edit] {
        if (context.startup.firstLetterCapital && edit->text().size() == 1)
            edit->setText(edit->text().toUpper());
    });
}

void addTextCompletion(const ModuleContext& context, QLineEdit* edit, const QString& table,
                       const QString& column)
{
    new AfterTyping(edit, [&context, edit, table, column] {
        if (context.startup.textCompletion)
            AutoCompleteText(context.ownConnection, *edit, table, column);
    });
}

} // namespace orvand
