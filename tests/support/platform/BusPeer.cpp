/*
 * Keeps a MessageBus on a separate thread, where it is made, used and destroyed while the calling
 * thread waits for each step. Messages reach the test through a list guarded by a mutex.
 */
#include "support/platform/BusPeer.h"

#include "support/platform/Testing.h"

namespace orvand {

BusPeer::BusPeer(const QString& programClass, const QStringList& names, Reaction reaction)
{
    // The thread that the context lives in decides where inThread runs its work.
    context_.moveToThread(&thread_);
    thread_.start();
    inThread([&] {
        bus_ = std::make_unique<MessageBus>();
        for (const QString& name : names) {
            bus_->registerMessage(name, [this, reaction](const BusMessage& message) {
                record(message);
                return reaction ? reaction(*bus_, message) : 1;
            });
        }
        if (!programClass.isEmpty())
            bus_->claim(programClass);
        address_ = bus_->address();
    });
}

BusPeer::~BusPeer()
{
    // The bus goes while the event loop still runs; after quit the blocking call would wait for
    // ever.
    inThread([this] { bus_.reset(); });
    thread_.quit();
    thread_.wait();
}

QList<BusMessage> BusPeer::received() const
{
    const QMutexLocker lock(&mutex_);
    return received_;
}

bool BusPeer::waitFor(qsizetype count) const
{
    return eventually([&] { return received().size() >= count; });
}

void BusPeer::post(const QString& peer, const BusMessage& message)
{
    inThread([&] { bus_->post(peer, message); });
}

void BusPeer::record(const BusMessage& message)
{
    const QMutexLocker lock(&mutex_);
    received_ << message;
}

void BusPeer::inThread(const std::function<void()>& work)
{
    // Waiting lets callers capture locals by reference. Called from the peer's own thread it would
    // deadlock, so a reaction uses the bus it is given.
    QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
}

} // namespace orvand
