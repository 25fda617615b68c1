#include "core/util/UiThread.h"

#include "core/log/EventLog.h"

#include <QCoreApplication>
#include <QThread>

namespace orvand {

namespace {

void invoke(const std::function<void()>& work, Qt::ConnectionType fromWorker)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(application, work, fromWorker);
}

} // namespace

void runInUiThread(const std::function<void()>& work)
{
    std::exception_ptr failure;
    invoke(
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

void postToUiThread(std::function<void()> work)
{
    invoke(
        [work = std::move(work)] {
            try {
                work();
            } catch (const std::exception& error) {
                logFailure("postToUiThread", 0, errorText(error));
            }
        },
        Qt::QueuedConnection);
}

} // namespace orvand
