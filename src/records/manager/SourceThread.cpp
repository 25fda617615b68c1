#include "records/manager/SourceThread.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"

#include <QSet>

#include <future>

namespace orvand {

void SourceThread::run()
try {
    const Use dialogs(*this);
    work();
} catch (const std::exception& error) {
    failure_ = TranslateText("An error occurred while retrieving DICOMObjects") + "!\r\r" + errorText(error);
}

void SourceThread::showMessages() const
{
    // A count and a fetch give up on the same server at the same moment, and one box is enough.
    static QSet<QString> onScreen;
    for (const QString& message : messages_) {
        if (onScreen.contains(message))
            continue;
        onScreen.insert(message);
        ShowMessageText(message);
        onScreen.remove(message);
    }
    if (!failure_.isEmpty())
        ShowError(failure_);
}

void SourceThread::inform(const QString& text)
{
    const std::scoped_lock lock(messagesMutex_);
    if (!messages_.contains(text))
        messages_.append(text);
}

bool SourceThread::ask(const QString& question)
{
    // Never a blocking call: the interface thread may be waiting for this one to end.
    const auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    QMetaObject::invokeMethod(
        this, [this, answer, question] { answer->set_value(!cancelled() && current().ask(question)); },
        Qt::QueuedConnection);
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (cancelled())
            return false;
    return future.get();
}

void SourceThread::balloon(const QString& title, const QString& text)
{
    QMetaObject::invokeMethod(
        this, [title, text] { current().balloon(title, text); }, Qt::QueuedConnection);
}

} // namespace orvand
