#pragma once
// Another program of the suite as seen on the bus. It answers from a thread of its own, so the code
// under test may block while sending to it.

#include "platform/bus/MessageBus.h"

#include <QList>
#include <QMutex>
#include <QThread>

namespace orvand {

class BusPeer {
public:
    /// Runs in the peer's thread after a message has been recorded; may post through the bus.
    using Reaction = std::function<qint64(MessageBus&, const BusMessage&)>;

    /// Records the named messages and, without a reaction, answers each with 1.
    BusPeer(const QString& programClass, const QStringList& names, Reaction reaction = {});
    ~BusPeer();

    QString address() const { return address_; }
    QList<BusMessage> received() const;
    /// Runs events until that many messages have arrived; false after a generous time-out.
    bool waitFor(qsizetype count) const;
    void post(const QString& peer, const BusMessage& message);

private:
    void record(const BusMessage& message);
    void inThread(const std::function<void()>& work);

    QThread thread_;
    QObject context_;
    std::unique_ptr<MessageBus> bus_;
    QString address_;
    mutable QMutex mutex_;
    QList<BusMessage> received_;
};

} // namespace orvand
