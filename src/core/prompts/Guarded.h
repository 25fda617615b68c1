#pragma once
// The way failures reach the user: a translated sentence, two carriage returns and the error's own
// text. Wrap the body of every slot and event handler that can throw.

#include "platform/Error.h"

#include <exception>
#include <functional>

namespace orvand {

/// TranslateText(sentence), two carriage returns and the error's text.
QString failureText(const QString& sentence, const std::exception& error);

/// Shows failureText() in an error box.
void showFailure(const QString& sentence, const std::exception& error);

using FailureDisplay = void (*)(const QString& text);

/// Runs `work`; when it throws, shows failureText() and returns false. The box is ShowError unless
/// `show` names another, such as ShowMessageText.
bool guarded(const QString& sentence, const std::function<void()>& work, FailureDisplay show = nullptr);

/// What `work` returns, or `fallback` after a failure has been shown.
template <typename T, typename Work>
T guardedValue(const QString& sentence, T fallback, Work&& work, FailureDisplay show = nullptr)
{
    guarded(
        sentence, [&] { fallback = work(); }, show);
    return fallback;
}

} // namespace orvand
