#include "platform/dialup/TDialUp.h"

#include "platform/Error.h"

#include <QDBusArgument>
#include <QEventLoop>
#include <QProcess>

using namespace std::chrono_literals;

namespace orvand {

namespace {

constexpr qsizetype mostEntries = 100;
const QString activeInterface = "Connection.Active";
const QString statisticsInterface = "Device.Statistics";
const QString editorProgram = "nm-connection-editor";

QString nameOf(const NetworkManager::Profile& profile)
{
    return profile["connection"]["id"].toString();
}

/// Also the name of the settings group that holds the account.
QString typeOf(const NetworkManager::Profile& profile)
{
    return profile["connection"]["type"].toString();
}

QString userKeyOf(const NetworkManager::Profile& profile)
{
    return typeOf(profile) == "vpn" ? "user-name" : "username";
}

bool isDialled(const NetworkManager::Profile& profile)
{
    static const QStringList types{"gsm", "cdma", "pppoe", "adsl", "bluetooth", "vpn"};
    return types.contains(typeOf(profile));
}

DialResult attempt(const std::function<void()>& operation)
{
    try {
        operation();
        return DialResult::Success;
    } catch (const Error&) {
        return DialResult::Refused;
    }
}

} // namespace

TDialUp::TDialUp(const QDBusConnection& bus) : network_(bus)
{
    watcher_.setInterval(100ms);
    connect(&watcher_, &QTimer::timeout, this, &TDialUp::watch);
}

DialResult TDialUp::GetEntries()
{
    entries_.clear();
    QStringList names;
    for (const QString& path : network_.profilePaths()) {
        if (const auto profile = network_.profile(path); isDialled(profile))
            names << nameOf(profile);
    }
    if (names.size() > mostEntries)
        return DialResult::TooManyEntries;
    entries_ = names;
    for (const QString& name : names)
        Q_EMIT OnEntryGet(name);
    return DialResult::Success;
}

DialResult TDialUp::Dial()
{
    HangUp();
    QString entryPath;
    DialResult result = withEntry([&](const QString& path, const auto&) { entryPath = path; });
    if (result != DialResult::Success) {
        Q_EMIT OnError(result, "GetEntryDialParams failed");
        return result;
    }

    Q_EMIT OnDialing();
    result = attempt([&] { handle_ = network_.activate(entryPath); });
    if (result == DialResult::Success) {
        state_ = DialState::OpeningPort;
        deadline_.setRemainingTime(2min);
        watcher_.start();
    }
    if (DialMode == TDialMode::dmAsync) {
        if (result != DialResult::Success)
            Q_EMIT OnError(result, StatusString(state_, result, Language));
        return result;
    }

    if (result == DialResult::Success)
        result = waitForConnection();
    if (result == DialResult::Success) {
        Q_EMIT OnConnect();
    } else {
        HangUp();
        Q_EMIT OnNotConnected(result, StatusString(state_, result, Language));
    }
    return result;
}

DialResult TDialUp::waitForConnection()
{
    QEventLoop loop;
    connect(&watcher_, &QTimer::timeout, &loop, [&] {
        if (!watcher_.isActive())
            loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome_;
}

void TDialUp::watch()
{
    const DialState before = std::exchange(state_, stateOf(handle_));
    if (state_ == DialState::Disconnected)
        outcome_ = DialResult::Dropped;
    else if (state_ != DialState::Connected && deadline_.hasExpired())
        outcome_ = DialResult::TimedOut;
    else
        outcome_ = DialResult::Success;

    const bool failed = outcome_ != DialResult::Success;
    if (failed || state_ == DialState::Connected)
        watcher_.stop();
    if (DialMode == TDialMode::dmAsync && (failed || state_ != before))
        Q_EMIT OnAsyncEvent(state_, outcome_, StatusString(state_, outcome_, Language));
}

DialState TDialUp::stateOf(const QString& handle) const
{
    // The service's own numbering; a connection that has ended has no object left to ask.
    enum { Unknown, Activating, Activated };
    int state = -1;
    attempt([&] { state = network_.property(handle, activeInterface, "State").toInt(); });
    if (state == Unknown || state == Activating)
        return DialState::ConnectingDevice;
    return state == Activated ? DialState::Connected : DialState::Disconnected;
}

QString TDialUp::deviceOf(const QString& handle) const
{
    return network_.paths(handle, activeInterface, "Devices").value(0);
}

DialResult TDialUp::HangUp()
{
    watcher_.stop();
    return handle_.isEmpty() ? DialResult::Success : HangUpConn(std::exchange(handle_, {}));
}

DialResult TDialUp::HangUpConn(const QString& handle)
{
    return attempt([&] { network_.deactivate(handle); });
}

DialResult TDialUp::GetConnections()
{
    for (const QString& handle : network_.activePaths()) {
        const auto profile = network_.profile(network_.paths(handle, activeInterface, "Connection").value(0));
        if (!isDialled(profile))
            continue;
        const DialState state = stateOf(handle);
        const QString device = deviceOf(handle);
        Q_EMIT OnActiveConnection(
            {handle, state, StatusString(state, DialResult::Success, Language), nameOf(profile),
             typeOf(profile),
             device.isEmpty() ? QString() : network_.property(device, "Device", "Interface").toString()});
    }
    return DialResult::Success;
}

DialResult TDialUp::withEntry(const EntryOperation& operation)
{
    for (const QString& path : network_.profilePaths()) {
        if (const auto profile = network_.profile(path); isDialled(profile) && nameOf(profile) == Entry)
            return attempt([&] { operation(path, profile); });
    }
    return DialResult::NoSuchEntry;
}

DialResult TDialUp::changeEntry(const std::function<void(NetworkManager::Profile&)>& change)
{
    return withEntry([&](const QString& path, NetworkManager::Profile profile) {
        change(profile);
        network_.update(path, profile);
    });
}

DialResult TDialUp::CreateEntry()
{
    return QProcess::startDetached(editorProgram, {"--create"}) ? DialResult::Success : DialResult::Refused;
}

DialResult TDialUp::EditEntry()
{
    return withEntry([](const QString&, const NetworkManager::Profile& profile) {
        if (!QProcess::startDetached(editorProgram, {"--edit", profile["connection"]["uuid"].toString()}))
            throw Error(editorProgram);
    });
}

DialResult TDialUp::RenameEntryTo(const QString& name)
{
    return changeEntry([&](auto& profile) { profile["connection"]["id"] = name; });
}

DialResult TDialUp::DeleteEntry()
{
    return withEntry([this](const QString& path, const auto&) { network_.remove(path); });
}

DialResult TDialUp::SetEntryUserName(const QString& name)
{
    return changeEntry([&](auto& profile) { profile[typeOf(profile)][userKeyOf(profile)] = name; });
}

DialResult TDialUp::SetEntryPassword(const QString& password)
{
    return changeEntry([&](auto& profile) { profile[typeOf(profile)]["password"] = password; });
}

DialResult TDialUp::GetEntryUserName(QString& name)
{
    return withEntry([&](const QString&, const auto& profile) {
        name = profile[typeOf(profile)][userKeyOf(profile)].toString();
    });
}

DialResult TDialUp::GetEntryPassword(QString& password)
{
    return withEntry([&](const QString& path, const auto& profile) {
        password = network_.secrets(path, typeOf(profile)).value("password").toString();
    });
}

DialResult TDialUp::GetIP(const QString& handle)
{
    clientIp_.clear();
    serverIp_.clear();
    if (handle.isEmpty())
        return DialResult::Success;
    return attempt([&] {
        const QString configuration = network_.paths(handle, activeInterface, "Ip4Config").value(0);
        const auto addresses =
            qdbus_cast<QList<QVariantMap>>(network_.property(configuration, "IP4Config", "AddressData"));
        serverIp_ = network_.property(configuration, "IP4Config", "Gateway").toString();
        clientIp_ = addresses.value(0).value("address").toString();
    });
}

bool TDialUp::InitializePerfStats(bool start)
{
    const uint refreshMs = start ? 1000 : 0;
    const DialResult result = attempt(
        [&] { network_.setProperty(deviceOf(handle_), statisticsInterface, "RefreshRateMs", refreshMs); });
    if (result != DialResult::Success || (start && !GetPerfStats()))
        return false;
    start_ = total_;
    return true;
}

bool TDialUp::GetPerfStats()
{
    return DialResult::Success == attempt([&] {
               const QString device = deviceOf(handle_);
               total_ = {network_.property(device, statisticsInterface, "TxBytes").toULongLong(),
                         network_.property(device, statisticsInterface, "RxBytes").toULongLong()};
               if (total_.sent < start_.sent || total_.received < start_.received)
                   start_ = total_;
           });
}

} // namespace orvand
