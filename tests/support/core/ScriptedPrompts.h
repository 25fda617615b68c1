#pragma once
// Answers the program's prompts in the user's place for as long as it lives, and records them.
// A question, input box or chooser that has no scripted answer fails the test and is cancelled.

#include "core/prompts/PromptService.h"

#include <deque>
#include <functional>

namespace orvand {

class ScriptedPrompts : public PromptService {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Each queues the answer to the next prompt of its sort; an empty one cancels.
    void answer(Answer answer) { answers_.push_back(answer); }
    void type(std::optional<QString> text) { typed_.push_back(std::move(text)); }
    void choose(const QString& path) { chooseMany(path.isEmpty() ? QStringList() : QStringList{path}); }
    void chooseMany(QStringList paths) { paths_.push_back(std::move(paths)); }
    void chooseColor(std::optional<QColor> color) { colors_.push_back(color); }
    void chooseFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }

    /// The texts of all message boxes and questions so far.
    QStringList texts() const;
    QStringList errors() const;
    /// Empty when nothing was shown.
    QString lastText() const;
    /// Whether any box or hint contained `part`.
    bool shown(const QString& part) const;
    /// Forgets what was shown.
    void clear();

    /// Called as each message box or question is shown, to look at the program behind it.
    std::function<void(const MessagePrompt&)> whileShown;

    /// Which of its filters a file chooser is closed with.
    int filterIndex = 0;

    QList<MessagePrompt> messages;
    QList<InputPrompt> inputs;
    QList<FilePrompt> filePrompts;
    QList<HintPrompt> hints;

private:
    Answer message(const MessagePrompt& prompt) override;
    InputResult input(const InputPrompt& prompt) override;
    QStringList files(FileMode mode, const FilePrompt& prompt) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QFont> font(const QFont& initial) override;
    void hint(const HintPrompt& prompt) override;

    PromptService* previous_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> typed_;
    std::deque<QStringList> paths_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::optional<QFont>> fonts_;
};

} // namespace orvand
