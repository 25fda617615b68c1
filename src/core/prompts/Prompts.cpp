/*
 * Turns calls for messages, questions, choosers and hints into request structs and hands them to
 * one PromptService: the installed replacement or, without one, the built-in dialogs. Calls that
 * need an answer go through prompt(), which moves to the user-interface thread, stops the progress
 * display there and carries the answer back to the caller. Hints have no answer, so they are
 * posted with their own copy of the data. The service is looked up anew for each request, at the
 * moment it is shown.
 */
#include "core/prompts/Prompts.h"

#include "core/progress/Progress.h"
#include "core/prompts/DialogPrompts.h"
#include "core/translation/Translation.h"
#include "core/util/UiThread.h"

#include <QWidget>

namespace orvand {

namespace {

// Borrowed, not owned: nothing here deletes it, so whoever installs a service keeps it alive until
// another has taken its place.
PromptService* replacement = nullptr;

PromptService& service()
{
    // Constructed at the first call, even when a replacement is the one that answers.
    static DialogPrompts dialogs;
    return replacement ? *replacement : dialogs;
}

/// The progress display stays on top and would cover the prompt.
template <typename Ask>
auto prompt(Ask ask)
{
    // The type follows from the service method that `ask` calls. The lambda writes to this local
    // by reference, which works because runInUiThread blocks until the lambda has run.
    decltype(ask(service())) result{};
    runInUiThread([&] {
        StopProgressApp(true);
        result = ask(service());
    });
    return result;
}

// Edits `text` in place and returns true when it held one of the messages. What stands before and
// after the message is kept; the first match ends the search, and letter case must agree.
bool explainChangedRow(QString& text)
{
    static const QStringList databaseMessages{
        "Row cannot be located for updating. Some values may have been changed since it was last read",
        "Det gick inte att hitta raden för uppdatering. Vissa värden kan ha ändrats sedan den lästes sist"};
    for (const QString& message : databaseMessages) {
        if (const qsizetype at = text.indexOf(message); at >= 0) {
            text.replace(at, message.size(), changedRowExplanation());
            return true;
        }
    }
    return false;
}

QStringList chooseFiles(FileMode mode, const FilePrompt& what)
{
    return prompt([&](PromptService& user) { return user.files(mode, what); });
}

std::optional<QString> chooseOne(FileMode mode, const FilePrompt& what)
{
    const QStringList chosen = chooseFiles(mode, what);
    // A cancelled chooser gives an empty list, which becomes nullopt here, so first() is not
    // reached without an entry.
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen.first());
}

QPoint pointAt(const QWidget* control)
{
    // The middle of the control's lower edge: for a control 80 wide and 24 high, the local point
    // (40, 24) turned into screen coordinates. Without a control the mouse position serves.
    return control ? control->mapToGlobal(QPoint(control->width() / 2, control->height())) : QCursor::pos();
}

} // namespace

QString changedRowExplanation()
{
    return TranslateText("Uppgifterna kan ha ändrats av en annan användare.") + '\r' +
           TranslateText("Om möjligt, kopiera dina ändringar till klippbordet.") + "\r\r" +
           TranslateText("Tryck sedan Ångra för att se de aktuella uppgifterna.");
}

PromptService* setPromptService(PromptService* service)
{
    // Handing back the previous pointer lets a caller put it back afterwards.
    return std::exchange(replacement, service);
}

Answer showMessage(const MessagePrompt& what)
{
    return prompt([&](PromptService& user) { return user.message(what); });
}

void ShowInformation(const QString& text)
{
    showMessage({MessageKind::Information, TranslateText(text)});
}

void ShowError(const QString& text)
{
    QString shown = text;
    explainChangedRow(shown);
    showMessage({MessageKind::Error, shown});
}

void ShowMessageText(const QString& text)
{
    QString shown = text;
    // Must run before the message is built: it both rewrites `shown` and decides the kind, so a
    // changed row gives a warning and other text stays information.
    const bool rowChanged = explainChangedRow(shown);
    showMessage({rowChanged ? MessageKind::Warning : MessageKind::Information, shown});
}

Answer AskYesNo(const QString& text)
{
    return AskYesNoRaw(TranslateText(text));
}

Answer AskYesNoCancel(const QString& text)
{
    return showMessage({MessageKind::Question, TranslateText(text), MessageButtons::YesNoCancel});
}

Answer AskYesNoRaw(const QString& text)
{
    return showMessage({MessageKind::Question, text, MessageButtons::YesNo});
}

bool InputQueryForm(const QString& caption, const QString& question, QString& value, QChar passwordChar,
                    int maxLength)
{
    const InputResult result = prompt([&](PromptService& user) {
        return user.input({caption, question, value, passwordChar, maxLength});
    });
    value = result.value;
    return result.accepted;
}

std::optional<QString> chooseFileToOpen(const FilePrompt& what)
{
    return chooseOne(FileMode::Open, what);
}

QStringList chooseFilesToOpen(const FilePrompt& what)
{
    return chooseFiles(FileMode::OpenMany, what);
}

std::optional<QString> chooseFileToSave(const FilePrompt& what)
{
    return chooseOne(FileMode::Save, what);
}

std::optional<QString> BrowseForFolder(const QString& title, const QString& start)
{
    return chooseOne(FileMode::Folder, {.title = title, .start = start});
}

std::optional<QColor> chooseColor(const QColor& initial)
{
    return prompt([&](PromptService& user) { return user.color(initial); });
}

std::optional<QFont> chooseFont(const QFont& initial)
{
    return prompt([&](PromptService& user) { return user.font(initial); });
}

void ShowBalloonHintAt(const QString& title, const QString& text, QPoint screenPoint, int hideAfterMs,
                       HintIcon icon)
{
    // The struct is captured by value because the caller's strings may be gone when the posted
    // call runs.
    postToUiThread(
        [hint = HintPrompt{title, text, screenPoint, hideAfterMs, icon}] { service().hint(hint); });
}

void ShowBalloonHintAtControl(const QString& title, const QString& text, const QWidget* control,
                              int hideAfterMs, HintIcon icon)
{
    ShowBalloonHintAt(title, text, pointAt(control), hideAfterMs, icon);
}

void ShowInfoHint(const QString& text, QPoint screenPoint)
{
    // Stopped here because a posted hint does not pass through prompt(), which does this for the
    // other requests.
    StopProgressApp(true);
    ShowBalloonHintAt(TranslateText("Information"), text, screenPoint);
}

void ShowTranslatedInfoHint(const QString& text, QPoint screenPoint)
{
    ShowInfoHint(TranslateText(text), screenPoint);
}

void ShowInfoHintAtButton(const QString& text, const QWidget* button)
{
    ShowTranslatedInfoHint(text, pointAt(button));
}

} // namespace orvand
