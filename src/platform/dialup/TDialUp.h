#pragma once
// Lists, dials, watches and hangs up dial-up connections (modem, mobile, PPPoE and VPN profiles).
// Listing throws when the workstation has no network service; other failures come back as results.

#include "platform/dialup/DialStatus.h"
#include "platform/dialup/NetworkManager.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace orvand {

enum class TDialMode { dmAsync, dmSync };

class TDialUp : public QObject {
    Q_OBJECT

public:
    struct ActiveConnection {
        QString handle;
        DialState state;
        QString statusText;
        QString entry;
        QString deviceType;
        QString deviceName;
    };

    explicit TDialUp(const QDBusConnection& bus = NetworkManager::systemBus());

    TDialMode DialMode = TDialMode::dmSync;
    TLanguage Language = TLanguage::English;
    /// The entry that dialling and the entry operations act on.
    QString Entry;

    DialResult GetEntries();
    const QStringList& Entries() const { return entries_; }

    DialResult Dial();
    DialResult HangUp();
    DialResult HangUpConn(const QString& handle);
    DialResult GetConnections();

    DialResult CreateEntry();
    DialResult EditEntry();
    DialResult RenameEntryTo(const QString& name);
    DialResult DeleteEntry();
    DialResult SetEntryUserName(const QString& name);
    DialResult SetEntryPassword(const QString& password);
    DialResult RemovePassword() { return SetEntryPassword({}); }
    DialResult GetEntryUserName(QString& name);
    DialResult GetEntryPassword(QString& password);

    DialResult GetIP(const QString& handle);
    const QString& ClientIP() const { return clientIp_; }
    const QString& ServerIP() const { return serverIp_; }

    /// Starts or stops counting the traffic of the last dialled connection, from zero.
    bool InitializePerfStats(bool start);
    bool GetPerfStats();
    quint64 BytesXmit() const { return total_.sent - start_.sent; }
    quint64 BytesRecv() const { return total_.received - start_.received; }

Q_SIGNALS:
    void OnEntryGet(const QString& entry);
    void OnDialing();
    void OnConnect();
    void OnNotConnected(orvand::DialResult error, const QString& message);
    void OnAsyncEvent(orvand::DialState state, orvand::DialResult error, const QString& message);
    void OnError(orvand::DialResult error, const QString& message);
    void OnActiveConnection(const orvand::TDialUp::ActiveConnection& connection);

private:
    struct Traffic {
        quint64 sent = 0;
        quint64 received = 0;
    };
    using EntryOperation = std::function<void(const QString& path, NetworkManager::Profile profile)>;

    DialResult withEntry(const EntryOperation& operation);
    DialResult changeEntry(const std::function<void(NetworkManager::Profile&)>& change);
    DialState stateOf(const QString& handle) const;
    QString deviceOf(const QString& handle) const;
    DialResult waitForConnection();
    void watch();

    NetworkManager network_;
    QStringList entries_;
    QString handle_;
    QString clientIp_;
    QString serverIp_;
    Traffic start_;
    Traffic total_;
    QTimer watcher_;
    QDeadlineTimer deadline_;
    DialState state_ = DialState::Disconnected;
    DialResult outcome_ = DialResult::Success;
};

} // namespace orvand
