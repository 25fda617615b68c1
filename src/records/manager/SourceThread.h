#pragma once
// A thread that asks image sources. It can be cancelled, puts questions through the interface thread,
// and keeps its messages until it has finished. A subclass cancels and waits in its destructor.

#include "records/sources/SourceDialogs.h"

#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>

namespace orvand {

class SourceThread : public QThread, protected SourceDialogs {
public:
    /// Breaks off the request in hand; there are no results, questions or messages after this.
    void cancel() { cancelled_ = true; }
    bool cancelled() const override { return cancelled_; }

    /// What the user is to be told. It waits until the end, so that a box holds up no source.
    void showMessages() const;

protected:
    /// Runs on the thread; may throw.
    virtual void work() = 0;

private:
    void run() override;

    bool showsProgress() const override { return false; }
    void inform(const QString& text) override;
    bool ask(const QString& question) override;
    void balloon(const QString& title, const QString& text) override;

    std::atomic<bool> cancelled_ = false;
    std::mutex messagesMutex_;
    QStringList messages_;
    QString failure_;
};

} // namespace orvand
