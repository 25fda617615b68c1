// The process's application object. It reports the errors that nobody else has caught, and turns a
// request to terminate into an orderly exit, so that the private database server is stopped.
#pragma once

#include <QApplication>

namespace orvand {

class HostApplication : public QApplication {
public:
    HostApplication(int& argc, char** argv);

    /// The program's name and version, also for an application object without windows.
    static void describe();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void exitOnSignals();
};

void reportUnhandledError(const std::exception& error);

} // namespace orvand
