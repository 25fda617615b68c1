#pragma once
// A modal window that runs an event loop of its own waits for an answer. Where no script of the test gives
// it one (AnsweringWindows.h), the test would wait for ever: this tells of the window by its title, and
// closes it, at once. A window that shows progress (one with a progress bar) is ended by its work, and is
// told of only once it has waited far longer than any test's work takes. A modal window that is only
// shown, while events come through meanwhile, is left alone.

#include <QObject>

#include <functional>

namespace orvand {

class UnansweredWindows : public QObject {
public:
    /// Told the window's title and class; the window is closed after.
    using Report = std::function<void(const QString& title, const char* className)>;

    /// Watches every window of the application.
    explicit UnansweredWindows(Report report);

    /// How long a window that shows progress may wait.
    static int& progressPatienceMs();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Report report_;
};

/// For the programs that a test starts: tells of the window on the error output and ends the program, so
/// that the test that waits for its answer fails with the title instead of waiting.
void endOnUnansweredWindows();

} // namespace orvand
