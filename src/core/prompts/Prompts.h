#pragma once
// Message boxes, questions, choosers and balloon hints. Each hides the progress display first.
// Called from a worker thread, they run in the user-interface thread and block the worker, so the
// user-interface thread must not be waiting for that worker.

#include "core/prompts/PromptService.h"

class QWidget;

namespace orvand {

// These translate their text.
void ShowInformation(const QString& text);
Answer AskYesNo(const QString& text);
Answer AskYesNoCancel(const QString& text);

/// Why a save found its row changed by another user, and what the user can do about it; ShowError and
/// ShowMessageText put it in place of the database's own message for that.
QString changedRowExplanation();

// These show their text as given.
void ShowError(const QString& text);
void ShowMessageText(const QString& text);
Answer AskYesNoRaw(const QString& text);
/// Any other combination of kind, buttons and caption.
Answer showMessage(const MessagePrompt& prompt);

/// True on OK. `value` holds the typed text whichever button closed the window.
bool InputQueryForm(const QString& caption, const QString& prompt, QString& value, QChar passwordChar = {},
                    int maxLength = 0);

// Choosers; titles and filters are shown as given.
std::optional<QString> chooseFileToOpen(const FilePrompt& prompt);
QStringList chooseFilesToOpen(const FilePrompt& prompt);
std::optional<QString> chooseFileToSave(const FilePrompt& prompt);
std::optional<QString> BrowseForFolder(const QString& title, const QString& start = {});
std::optional<QColor> chooseColor(const QColor& initial);
std::optional<QFont> chooseFont(const QFont& initial);

void ShowBalloonHintAt(const QString& title, const QString& text, QPoint screenPoint, int hideAfterMs = 5000,
                       HintIcon icon = HintIcon::Information);
void ShowBalloonHintAtControl(const QString& title, const QString& text, const QWidget* control,
                              int hideAfterMs = 5000, HintIcon icon = HintIcon::Information);
/// Text as given.
void ShowInfoHint(const QString& text, QPoint screenPoint);
void ShowTranslatedInfoHint(const QString& text, QPoint screenPoint);
/// Translates its text.
void ShowInfoHintAtButton(const QString& text, const QWidget* button);

} // namespace orvand
