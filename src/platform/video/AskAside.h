#pragma once
// Asks the sound and video system on a thread of its own, since a device provider or a sound server
// that does not answer would otherwise hold up the window for as long as it waits.

#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

namespace orvand {

/// Runs work aside and hands its result to done on the receiver's thread; dropped with the receiver,
/// which may be closed before the answer comes.
template <typename Work, typename Done>
void askAside(QObject* receiver, Work work, Done done)
{
    using Result = decltype(work());
    auto found = std::make_shared<Result>();
    QThread* asking = QThread::create([found, work = std::move(work)] { *found = work(); });
    QObject::connect(asking, &QThread::finished, asking, &QObject::deleteLater);
    QObject::connect(asking, &QThread::finished, receiver,
                     [found, done = std::move(done)]() mutable { done(std::move(*found)); });
    asking->start();
}

} // namespace orvand
