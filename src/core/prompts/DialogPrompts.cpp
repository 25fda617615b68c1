/*
 * Answers each kind of prompt with a dialog and translates the result into the service's own
 * types. All but the hint run modally: the call returns when the user has answered, and a
 * cancelled choice comes back as an empty list or no value. The hint returns at once and leaves
 * its balloon on the screen. Each modal dialog gets its parent from owner(), which also installs
 * the standard texts first.
 */
#include "core/prompts/DialogPrompts.h"

#include "core/prompts/BalloonHint.h"
#include "core/prompts/TInputForm.h"
#include "core/translation/StandardTexts.h"
#include "core/translation/Translation.h"
#include "core/util/Texts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>

namespace orvand {

namespace {

QWidget* owner()
{
    installStandardTexts();
    // An open modal window comes before the active one, so that a question asked from it lies
    // above it. Without any window the result is null and the dialog has no parent.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

std::pair<QMessageBox::Icon, QString> iconAndCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return {QMessageBox::Warning, "Varning"};
    case MessageKind::Error:
        return {QMessageBox::Critical, "Fel"};
    case MessageKind::Question:
        return {QMessageBox::Question, "Fråga"};
    case MessageKind::Information:
        break;
    }
    return {QMessageBox::Information, "Information"};
}

/// The last one is also the answer when the box is closed or Escape is pressed.
QList<Answer> answersOf(MessageButtons buttons)
{
    // The order carries meaning: message() takes the first answer as the default when the prompt
    // names none, and the last as the one for Escape.
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case MessageButtons::YesNo:
        return {Answer::Yes, Answer::No};
    case MessageButtons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case MessageButtons::Ok:
        break;
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton buttonOf(Answer answer)
{
    static const std::map<Answer, QMessageBox::StandardButton> buttons{{Answer::Ok, QMessageBox::Ok},
                                                                       {Answer::Cancel, QMessageBox::Cancel},
                                                                       {Answer::Yes, QMessageBox::Yes},
                                                                       {Answer::No, QMessageBox::No}};
    // Throws for an answer that isn't in the table, so a new Answer needs an entry here as well.
    return buttons.at(answer);
}

} // namespace

Answer DialogPrompts::message(const MessagePrompt& prompt)
{
    const auto [icon, caption] = iconAndCaption(prompt.kind);
    QMessageBox box(owner());
    box.setIcon(icon);
    // The standard caption is translated, while one given by the caller is used as it stands.
    box.setWindowTitle(prompt.caption.isEmpty() ? TranslateText(caption) : prompt.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(prompt.text));
    const QList<Answer> answers = answersOf(prompt.buttons);
    for (const Answer answer : answers)
        box.addButton(buttonOf(answer));
    box.setDefaultButton(buttonOf(prompt.defaultAnswer.value_or(answers.first())));
    box.setEscapeButton(buttonOf(answers.last()));
    // A box as narrow as a short text leaves the window manager no room for its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QFontMetrics metrics = box.fontMetrics();
        // A title 100 pixels wide and characters averaging 7 pixels give at least 240 pixels. The
        // spacer has no height and spans all columns of a new last row, so it affects the width
        // alone.
        const int least = metrics.horizontalAdvance(box.windowTitle()) + 20 * metrics.averageCharWidth();
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }

    const int pressed = box.exec();
    // exec() returns the value of the standard button, which is matched back to its answer. Should
    // none match, the last answer counts, as for Escape.
    const auto found =
        std::ranges::find_if(answers, [&](Answer answer) { return buttonOf(answer) == pressed; });
    return found != answers.end() ? *found : answers.last();
}

InputResult DialogPrompts::input(const InputPrompt& prompt)
{
    TInputForm form(prompt, owner());
    const bool accepted = form.exec() == QDialog::Accepted;
    // The value is handed over after a cancel too, so the caller must look at `accepted` before
    // using it.
    return {accepted, form.value()};
}

QStringList DialogPrompts::files(FileMode mode, const FilePrompt& prompt)
{
    QFileDialog dialog(owner(), prompt.title, prompt.start, prompt.filter);
    dialog.setDefaultSuffix(prompt.defaultSuffix);
    // The option is a negative one, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !prompt.confirmOverwrite);
    if (mode == FileMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else if (mode == FileMode::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        // What remains here is opening: several existing files for OpenMany, otherwise a single
        // one.
        dialog.setFileMode(mode == FileMode::OpenMany ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The pointer is optional, and its target is left untouched when the user cancels.
    if (prompt.chosenFilter)
        *prompt.chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}

std::optional<QColor> DialogPrompts::color(const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, owner());
    // A cancelled colour dialog returns an invalid colour.
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

std::optional<QFont> DialogPrompts::font(const QFont& initial)
{
    // After a cancel the returned font is still a usable one, so the flag is what tells the two
    // cases apart.
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, owner());
    return accepted ? std::optional(chosen) : std::nullopt;
}

void DialogPrompts::hint(const HintPrompt& prompt)
{
    // One balloon at a time: a new hint replaces the old. If that one has already closed and
    // deleted itself, the pointer is null and the delete does nothing.
    delete balloon_;
    balloon_ = new BalloonHint(prompt);
}

} // namespace orvand
