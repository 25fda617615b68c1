/*
 * Turns a thrown std::exception into a message for the user and a false return value.
 */
#include "core/prompts/Guarded.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

namespace orvand {

QString failureText(const QString& sentence, const std::exception& error)
{
    return TranslateText(sentence) + "\r\r" + errorText(error);
}

void showFailure(const QString& sentence, const std::exception& error)
{
    ShowError(failureText(sentence, error));
}

// Anything thrown that isn't a std::exception passes through to the caller, and so does an
// exception from the display function itself.
bool guarded(const QString& sentence, const std::function<void()>& work, FailureDisplay show)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        (show ? show : ShowError)(failureText(sentence, error));
        return false;
    }
}

} // namespace orvand
