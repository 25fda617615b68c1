/*
 * Takes the place of the program's prompt service and answers prompts from queues that the test
 * fills beforehand. The constructor keeps the former service and the destructor puts it back, so
 * nested objects must end in reverse order. Each sort of prompt has its own queue, so the order of
 * answers matters only within one sort.
 */
#include "support/core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace orvand {

namespace {

// The default for `cancelled` is an empty optional or list, which the callers pass on as a
// cancelled prompt.
template <typename T>
T nextAnswer(std::deque<T>& queue, const QString& prompt, T cancelled = {})
{
    if (queue.empty()) {
        ADD_FAILURE() << "No scripted answer to: " << prompt.toStdString();
        return cancelled;
    }
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

ScriptedPrompts::ScriptedPrompts() : previous_(setPromptService(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    setPromptService(previous_);
}

QStringList ScriptedPrompts::texts() const
{
    QStringList all;
    for (const MessagePrompt& prompt : messages)
        all << prompt.text;
    return all;
}

QStringList ScriptedPrompts::errors() const
{
    QStringList all;
    for (const MessagePrompt& prompt : messages) {
        if (prompt.kind == MessageKind::Error)
            all << prompt.text;
    }
    return all;
}

QString ScriptedPrompts::lastText() const
{
    return messages.isEmpty() ? QString() : messages.last().text;
}

bool ScriptedPrompts::shown(const QString& part) const
{
    const auto mentions = [&](const auto& prompt) { return prompt.text.contains(part); };
    return std::ranges::any_of(messages, mentions) || std::ranges::any_of(hints, mentions);
}

// Answers still queued stay in place.
void ScriptedPrompts::clear()
{
    messages.clear();
    inputs.clear();
    filePrompts.clear();
    hints.clear();
}

Answer ScriptedPrompts::message(const MessagePrompt& prompt)
{
    messages << prompt;
    // Runs before an answer is taken, so the callback can still queue the one for this very
    // prompt.
    if (whileShown)
        whileShown(prompt);
    // A box with nothing to choose takes no answer from the queue, so the scripted ones stay in
    // step with the questions.
    if (prompt.buttons == MessageButtons::Ok)
        return Answer::Ok;
    return nextAnswer(answers_, prompt.text,
                      prompt.buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel);
}

InputResult ScriptedPrompts::input(const InputPrompt& prompt)
{
    inputs << prompt;
    const std::optional<QString> typed = nextAnswer(typed_, prompt.prompt);
    // Typing an empty text gives true and "", while cancelling gives false and the value the box
    // was opened with.
    return {typed.has_value(), typed.value_or(prompt.value)};
}

QStringList ScriptedPrompts::files(FileMode, const FilePrompt& prompt)
{
    filePrompts << prompt;
    // With the filter "A (*.a);;B (*.b)" and a `filterIndex` of 1 the caller gets "B (*.b)"; an
    // index past the end gives an empty text.
    if (prompt.chosenFilter)
        *prompt.chosenFilter = prompt.filter.split(";;").value(filterIndex);
    return nextAnswer(paths_, "the file chooser " + prompt.title);
}

std::optional<QColor> ScriptedPrompts::color(const QColor&)
{
    return nextAnswer(colors_, "the colour chooser");
}

std::optional<QFont> ScriptedPrompts::font(const QFont&)
{
    return nextAnswer(fonts_, "the font chooser");
}

void ScriptedPrompts::hint(const HintPrompt& prompt)
{
    hints << prompt;
}

} // namespace orvand
