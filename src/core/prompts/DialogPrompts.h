#pragma once
// The prompt service of the running program: real dialogs over the active window.

#include "core/prompts/PromptService.h"

#include <QPointer>
#include <QWidget>

namespace orvand {

class DialogPrompts : public PromptService {
public:
    Answer message(const MessagePrompt& prompt) override;
    InputResult input(const InputPrompt& prompt) override;
    QStringList files(FileMode mode, const FilePrompt& prompt) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QFont> font(const QFont& initial) override;
    void hint(const HintPrompt& prompt) override;

private:
    QPointer<QWidget> balloon_;
};

} // namespace orvand
