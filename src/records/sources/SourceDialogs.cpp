/*
 * Sends messages, questions and progress through a per-thread pointer: Use sets it and later puts
 * the old one back, and without it current() gives one instance shared by the threads, which shows
 * things directly.
 */
#include "records/sources/SourceDialogs.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace orvand {
namespace {

thread_local SourceDialogs* threadDialogs = nullptr;

} // namespace

SourceDialogs& SourceDialogs::current()
{
    static SourceDialogs direct;
    return threadDialogs ? *threadDialogs : direct;
}

void SourceDialogs::inform(const QString& text)
{
    ShowMessageText(text);
}

bool SourceDialogs::ask(const QString& question)
{
    return AskYesNoRaw(question) == Answer::Yes;
}

void SourceDialogs::balloon(const QString& title, const QString& text)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ShowBalloonHintAt(title, text, {screen->availableGeometry().right() / 2, 50});
}

// Nested uses must end in reverse order, since each puts back the pointer it found.
SourceDialogs::Use::Use(SourceDialogs& dialogs) : previous_(std::exchange(threadDialogs, &dialogs)) {}

SourceDialogs::Use::~Use()
{
    threadDialogs = previous_;
}

SourceProgress::SourceProgress(const QString& caption, const QString& status)
{
    // Background work leaves the scope empty, so nothing is displayed.
    if (SourceDialogs::current().showsProgress())
        scope_.emplace(TranslateText(caption), TranslateText(status));
}

} // namespace orvand
