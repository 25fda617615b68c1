/*
 * An event filter on the application notices each modal window or menu as it is shown and notes
 * how deeply event loops are nested at that moment. A timer looks again later: a deeper loop means
 * that somebody is waiting for the window, so it is reported and then closed. No event is
 * swallowed on the way.
 */
#include "support/platform/UnansweredWindows.h"

#include "support/AnsweringWindows.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace orvand {

UnansweredWindows::UnansweredWindows(Report report) : report_(std::move(report))
{
    qApp->installEventFilter(this);
}

int& UnansweredWindows::progressPatienceMs()
{
    static int patience = 60'000;
    return patience;
}

bool UnansweredWindows::eventFilter(QObject* object, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(object);
    // A menu that is run waits in a loop of its own as a modal window does.
    const bool menu = qobject_cast<QMenu*>(object) != nullptr;
    if (event->type() != QEvent::Show || !window || !window->isWindow() || !(window->isModal() || menu))
        return false;
    // A dialog run from the main loop shows at level 1 and is found at level 2 by the timer. After
    // a plain show() the level is still 1, and the window stays open.
    const int level = QThread::currentThread()->loopLevel();
    const bool progress = window->findChild<QProgressBar*>() != nullptr;
    // Runs in the loop that waits for the window, if one was started after it showed.
    QTimer::singleShot(progress ? progressPatienceMs() : 0, window, [this, window = QPointer(window), level] {
        if (!window || !window->isVisible() || QThread::currentThread()->loopLevel() <= level ||
            AnsweringWindows::anyone())
            return;
        const auto* shownMenu = qobject_cast<QMenu*>(window.data());
        report_(shownMenu ? shownMenu->title() : window->windowTitle(), window->metaObject()->className());
        // The qualified call goes past an override of done(), which might ask another question or
        // refuse to close.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->QDialog::done(QDialog::Rejected);
        else
            window->close();
    });
    return false;
}

void endOnUnansweredWindows()
{
    static UnansweredWindows unanswered([](const QString& title, const char* className) {
        std::fprintf(stderr, "Nobody answers the window \"%s\" (%s), which would wait for ever\n",
                     qPrintable(title), className);
        std::fflush(stderr);
        std::_Exit(3);
    });
}

} // namespace orvand
