// Keeps both connections up while a user works: across the computer's sleep, after the network has
// dropped them, and after the server has restarted. The archive is then read anew, but never under a dialog
// that works on it.
#pragma once

#include "core/db/KeptConnections.h"
#include "core/db/Reconnection.h"
#include "shell/module/IdleQueue.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QDialog;

namespace orvand {

class Module;

class ConnectionKeeper : public QObject, public KeptConnections {
public:
    explicit ConnectionKeeper(Module& module);
    ~ConnectionKeeper() override;

    void keep(const QString& name, Connection& connection) override;
    void release(Connection& connection) override;
    /// Nothing that a reconnection queued waits to be done.
    bool isIdle() const { return reloads_.isIdle(); }

    /// How long the network is given to come back after a sleep.
    std::chrono::milliseconds wakeDelay = std::chrono::seconds(10);

private:
    void fallAsleep();
    void awaitNetwork();
    void wakeUp();
    void reconnectIfDropped();
    void reconnectLost();
    bool mayReloadArchive() const;

    Module& module_;
    Reconnection reconnection_;
    IdleQueue reloads_;
    QTimer delay_;
    std::unique_ptr<QDialog> waitNotice_;
    bool sleeping_ = false;
    bool reconnecting_ = false;
};

} // namespace orvand
