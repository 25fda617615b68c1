/*
 * Runs a device command on the worker while an event loop keeps the interface alive. waitFor first
 * waits briefly without a window, then shows WaitWindow until the worker reports back, and
 * rethrows the failure if there was one. Cancelling just sets a flag on the worker; the wait still
 * lasts until the work has ended.
 */
#include "acquisition/devices/DeviceWait.h"

#include "core/forms/Forms.h"
#include "platform/devices/DeviceWorker.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>

namespace orvand {

namespace {

constexpr int kMomentMs = 250;

class WaitWindow : public QWidget {
public:
    explicit WaitWindow(DeviceWorker& worker) : worker_(worker)
    {
        setObjectName("deviceWait");
        setWindowFlags(Qt::Dialog);
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle("Orvand");
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setMinimumWidth(260);
        auto* cancel = new QPushButton(themeIcon("process-stop"), "Avbryt");
        cancel->setObjectName("cancelWait");
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        new QShortcut(Qt::Key_Escape, this, this, &QWidget::close);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Väntar på enheten..."));
        layout->addWidget(bar);
        layout->addWidget(cancel, 0, Qt::AlignRight);
        InitializeForm(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        worker_.cancelled = true;
        // The window stays open after a cancel, because the work is still running; it goes away
        // when waitFor leaves its block.
        event->ignore();
    }

private:
    DeviceWorker& worker_;
};

} // namespace

void waitFor(DeviceWorker& worker, const std::function<void()>& work)
{
    QEventLoop loop;
    // Three states: empty while the work runs, a null pointer after success, and an exception
    // after a failure.
    std::optional<std::exception_ptr> outcome;
    worker.post(work, [&](std::exception_ptr failure) {
        outcome = failure;
        loop.quit();
    });
    {
        // The block ends the timer's life, so that it cannot quit the second loop as well.
        QTimer moment;
        QObject::connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
        moment.start(kMomentMs);
        // Clicks and keys are held back during this moment, so the user cannot start something
        // else before the modal window is up.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!outcome) {
        WaitWindow window(worker);
        window.show();
        loop.exec();
    }
    // The program is ending and no loop runs any more, but `work` still uses the caller's variables.
    while (!outcome) {
        worker.cancelled = true;
        worker.waitUntilIdle();
        // The worker's report is a posted event, which must be delivered by hand when no loop
        // runs.
        QCoreApplication::sendPostedEvents(&worker);
    }
    if (*outcome)
        std::rethrow_exception(*outcome);
}

void pauseFor(DeviceWorker& worker, int milliseconds)
{
    waitFor(worker, [&] {
        // Looks at the flag about every 20 ms, so a cancel ends a long pause early and without an
        // exception.
        for (const QDeadlineTimer end(milliseconds); !end.hasExpired() && !worker.cancelled;)
            QThread::msleep(20);
    });
}

} // namespace orvand
