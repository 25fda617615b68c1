#pragma once
// The suite's separate progress program: started with its first texts on the command line and then
// driven over the message bus. Messages are posted, so a program that hangs delays nothing.

#include "platform/bus/MessageBus.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace orvand {

class ProgressProgram : public QObject {
public:
    ProgressProgram(const QString& path, QObject* parent);

    QString path() const { return path_; }
    /// Without a bus the program could be started but never hidden again.
    bool isReachable() const { return bus_.isConnected(); }

    void start(const QString& caption, const QString& status);
    void stop(bool force);

    /// Asks a running program to end, so that its file can be replaced.
    static void quitRunning();

private:
    void launch(const QString& caption, const QString& status);

    QString path_;
    QString programClass_;
    MessageBus bus_;
    int level_ = 0;
    QDeadlineTimer starting_;
    /// A stop that comes before a launched program listens is repeated until this passes.
    QDeadlineTimer expected_;
    QTimer stopRetry_;
};

} // namespace orvand
