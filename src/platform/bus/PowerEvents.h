#pragma once
// Tells when the computer is about to sleep and when it has woken, as announced by logind on the
// system bus. Without logind neither signal is ever emitted.

#include <QObject>

#include <memory>

namespace orvand {

class PowerEvents : public QObject {
    Q_OBJECT

public:
    explicit PowerEvents(QObject* parent = nullptr);
    ~PowerEvents() override;

Q_SIGNALS:
    /// The system waits (a few seconds at most) until directly connected slots have returned.
    void suspending();
    void resumed();

private Q_SLOTS:
    void prepareForSleep(bool sleeping);

private:
    void delayNextSleep();

    struct Link;
    std::unique_ptr<Link> link_;
};

} // namespace orvand
