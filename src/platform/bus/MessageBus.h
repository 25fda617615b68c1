#pragma once
// Messages between the programs of the suite, over the user's D-Bus. A message has a registered
// name, two numbers and a text, and is answered with a number. Each MessageBus is one endpoint with
// an address of its own. Without a bus nothing is found or delivered, and nothing fails.
//
// On the wire: destination se.ulvenor.<program class>, object /se/ulvenor/Messages, method
// se.ulvenor.Messages.<NAME>(int64 wParam, int64 lParam, string text) -> int64. Trailing arguments
// may be left out, and any integer type is accepted.

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvand {

struct BusMessage {
    QString name;
    qint64 wParam = 0;
    qint64 lParam = 0;
    QString text = {};
    /// The sender's address on a received message. The bus fills it in, so it cannot be forged.
    QString sender = {};
};

class MessageBus {
public:
    using Handler = std::function<qint64(const BusMessage&)>;

    MessageBus();
    ~MessageBus();

    bool isConnected() const;
    /// This endpoint's unique address, such as ":1.42"; empty without a bus.
    QString address() const;

    /// Makes this endpoint findable under a program class such as "TMarvik". False while another
    /// endpoint has the class; this one takes over when that one leaves.
    bool claim(const QString& programClass);
    /// The address of the running program of that class; empty when there is none.
    QString find(const QString& programClass) const;
    bool isAlive(const QString& peer) const;

    /// The handler runs in the thread that created the bus, and its result is the answer. An
    /// exception reaches the sender as an error reply, as does an unregistered name.
    void registerMessage(const QString& name, Handler handler);

    /// Delivers the message and blocks, without running events, until it is answered. Nothing when
    /// the peer is gone, refuses the message or does not answer in time.
    std::optional<qint64> send(const QString& peer, const BusMessage& message,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Queues the message without waiting. Messages to one peer arrive in order.
    bool post(const QString& peer, const BusMessage& message);

private:
    class Endpoint;
    std::unique_ptr<Endpoint> endpoint_;
};

} // namespace orvand
