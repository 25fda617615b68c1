#include "platform/devices/DeviceHelper.h"

#include "platform/devices/DeviceWorker.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvand {

using namespace device;
using namespace std::chrono_literals;

namespace {

constexpr auto kGreetingPatience = 10s;
/// A driver may ask for long reads, but not for ever.
constexpr quint32 kLongestReadMs = 3600 * 1000;

/// Helpers that were ended but not yet reaped. A killed one may take a moment to go.
std::mutex leavingMutex;
QList<pid_t> leaving;

void reap(std::optional<pid_t> another = std::nullopt)
{
    const std::lock_guard lock(leavingMutex);
    if (another)
        leaving.append(*another);
    leaving.removeIf([](pid_t process) { return ::waitpid(process, nullptr, WNOHANG) != 0; });
}

} // namespace

DeviceHelper& DeviceHelper::scanners()
{
    static DeviceHelper helper;
    return helper;
}

DeviceHelper& DeviceHelper::cameras()
{
    static DeviceHelper helper;
    return helper;
}

QString DeviceHelper::program()
{
#ifdef ORVAND_STANDIN_HELPER
    // Tests put a stand-in in its place, which misbehaves on purpose. Only their build asks the
    // environment: the helper opens the scanners and cameras, and a clinic's program must not run
    // whatever a variable names in its place.
    if (const QString chosen = qEnvironmentVariable("ORVAND_DEVICE_HELPER"); !chosen.isEmpty())
        return chosen;
#endif
    // Beside the module when this code is in it, else beside the program; never through PATH. In the
    // build tree the module lies in lib/ and the programs in bin/.
    Dl_info info{};
    QString self = "/proc/self/exe";
    if (dladdr(reinterpret_cast<void*>(&DeviceHelper::program), &info) && info.dli_fname &&
        QFileInfo(info.dli_fname).fileName().contains(".so"))
        self = info.dli_fname;
    const QDir folder = QFileInfo(QFileInfo(self).canonicalFilePath()).dir();
    for (const QString& candidate :
         {folder.filePath("orvand-devices"), folder.filePath("../bin/orvand-devices")}) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    return folder.filePath("orvand-devices");
}

DeviceHelper::~DeviceHelper()
{
    stop();
}

quint64 DeviceHelper::generation()
{
    const std::lock_guard lock(turn_);
    return generation_;
}

bool DeviceHelper::holds(quint64 generation)
{
    const std::lock_guard lock(turn_);
    forgetIfEnded();
    return channel_ && generation_ == generation;
}

void DeviceHelper::require(quint64 generation, const QString& device)
{
    const std::lock_guard lock(turn_);
    if (!holds(generation))
        throw DeviceError(DeviceFault::Stopped,
                          "Programmet för skannrar och kameror, som öppnade " + device + ", har avslutats");
    session_ = generation;
}

void DeviceHelper::release(quint64 generation, MessageWriter request)
{
    const std::lock_guard lock(turn_);
    if (!holds(generation))
        return;
    session_ = generation;
    try {
        call(std::move(request)).end();
    } catch (const DeviceError&) {
        // A helper that failed meanwhile took the session with it.
    }
}

void DeviceHelper::forgetIfEnded()
{
    if (!channel_)
        return;
    // Between requests a helper sends nothing, so a closed end means that it is gone. A driver's own
    // process may keep the socket open after the helper ended, hence the look at the helper itself.
    pollfd end{channel_->descriptor(), POLLRDHUP, 0};
    const bool closed = ::poll(&end, 1, 0) > 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR));
    const bool exited = process_ > 0 && ::waitpid(process_, nullptr, WNOHANG) == process_;
    if (!closed && !exited)
        return;
    qWarning("The device helper ended while idle");
    if (exited)
        process_ = 0;
    stop();
}

void DeviceHelper::open(const char* what)
{
    // A request that belongs to a device's session carries a handle that only its helper knows.
    const std::optional<quint64> session = std::exchange(session_, std::nullopt);
    forgetIfEnded();
    if (channel_ && (!session || *session == generation_))
        return;
    if (session)
        throw DeviceError(
            DeviceFault::Stopped,
            QString("Programmet för skannrar och kameror avslutades före begäran \"%1\"").arg(what));
    start();
}

void DeviceHelper::start()
{
    reap();
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw DeviceError(DeviceFault::Missing,
                          "Programmet för skannrar och kameror fick ingen förbindelse: " +
                              systemErrorText(errno));
    int child = ends[1];
    // Moving a descriptor onto itself would leave it closed at exec.
    if (child == kChannelDescriptor) {
        child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kChannelDescriptor + 1);
        ::close(ends[1]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, child, kChannelDescriptor);
    QByteArray path = QFile::encodeName(program());
    QByteArray parent = QByteArray::number(::getpid());
    QByteArray parentFlag = "--parent";
    char* arguments[] = {path.data(), parentFlag.data(), parent.data(), nullptr};
    pid_t process = 0;
    const int failure = ::posix_spawn(&process, path.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(child);
    if (failure != 0) {
        ::close(ends[0]);
        throw DeviceError(
            DeviceFault::Missing,
            QString("Programmet för skannrar och kameror kunde inte startas. Det söktes som %1: %2.")
                .arg(program(), systemErrorText(failure)));
    }
    channel_ = std::make_unique<DeviceChannel>(ends[0]);
    process_ = process;
    ++generation_;
    try {
        std::optional<MessageReader> hello = channel_->receive(QDeadlineTimer(kGreetingPatience));
        if (!hello || hello->kind() != Kind::Hello)
            abandon("Programmet för skannrar och kameror hälsade inte");
        if (const quint32 version = hello->number(); version != kVersion)
            abandon(QString("Programmet för skannrar och kameror har version %1, inte %2")
                        .arg(version)
                        .arg(kVersion));
        readTimeout_ = std::chrono::milliseconds(std::min(hello->number(), kLongestReadMs));
        hello->end();
    } catch (const DeviceError&) {
        throw;
    } catch (const Error& error) {
        abandon(error);
    }
}

void DeviceHelper::abandon(const QString& why)
{
    const std::lock_guard lock(turn_);
    qWarning("Ending the device helper: %s", qPrintable(why));
    if (process_ > 0) {
        ::kill(process_, SIGKILL);
        // It is usually gone at once; one stuck in the kernel is reaped later.
        bool gone = false;
        for (int tries = 0; tries < 20 && !(gone = ::waitpid(process_, nullptr, WNOHANG) != 0); ++tries)
            ::usleep(10000);
        if (!gone)
            reap(process_);
    }
    channel_.reset();
    process_ = 0;
    throw DeviceError(DeviceFault::Stopped, why);
}

void DeviceHelper::abandon(const Error& error)
{
    if (!dynamic_cast<const device::ProtocolError*>(&error))
        abandon(error.message());
    qWarning("Unreadable message from the device helper: %s", qPrintable(error.message()));
    abandon("Programmet för skannrar och kameror skickade ett meddelande som inte kunde läsas");
}

void DeviceHelper::stop()
{
    const std::lock_guard lock(turn_);
    // Without its channel the helper unloads the drivers and exits; nobody need wait for that.
    channel_.reset();
    if (process_ > 0)
        reap(process_);
    process_ = 0;
}

MessageReader DeviceHelper::answer(MessageReader message)
{
    if (message.kind() == Kind::Reply)
        return message;
    if (message.kind() != Kind::Error)
        abandon(QString("Programmet för skannrar och kameror svarade med ett meddelande av slag %1")
                    .arg(int(message.kind())));
    const quint8 fault = message.byte();
    const QString text = message.text();
    message.end();
    if (fault > quint8(DeviceFault::Other))
        abandon(QString("Programmet för skannrar och kameror angav ett okänt fel %1").arg(fault));
    throw DeviceError(DeviceFault(fault), text);
}

namespace {

/// What a call and a scan share while they wait for the helper: a helper that says it retires is let
/// go once its answer is in, and one that leaves a cancel unanswered too long is ended.
class Exchange {
public:
    explicit Exchange(DeviceHelper& helper) : helper_(helper) {}
    ~Exchange()
    {
        if (retiring_)
            helper_.stop();
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void retire() { retiring_ = true; }
    /// True the first time only, when the cancel is to be passed on.
    bool cancel()
    {
        if (cancelling_)
            return false;
        cancelling_ = QDeadlineTimer(DeviceHelper::kCancelPatience);
        return true;
    }
    bool cancelling() const { return cancelling_.has_value(); }
    void endIfTheCancelIsUnanswered()
    {
        if (cancelling_ && cancelling_->hasExpired())
            helper_.abandon(
                QString("Programmet för skannrar och kameror svarade inte på ett avbrott inom %1 s")
                    .arg(DeviceHelper::kCancelPatience.count() / 1000));
    }

private:
    DeviceHelper& helper_;
    std::optional<QDeadlineTimer> cancelling_;
    bool retiring_ = false;
};

} // namespace

MessageReader DeviceHelper::call(MessageWriter request)
{
    const std::lock_guard lock(turn_);
    try {
        open("next");
        // A search may wait on the network; every other request is bounded by the driver's own read.
        const bool search = request.kind() == Kind::ListScanners || request.kind() == Kind::ListCameras;
        const auto patience = search ? kPatience : readTimeout_ + kReadMargin;
        channel_->send(request.finish());
        const QDeadlineTimer deadline(patience);
        const std::atomic<bool>* cancelled = DeviceWorker::runningCancel();
        Exchange exchange(*this);
        for (;;) {
            if (cancelled && *cancelled)
                exchange.cancel();
            // Short waits while a user may cancel, so that a driver stuck after that is ended in time.
            std::optional<MessageReader> reply =
                channel_->receive(cancelled ? QDeadlineTimer(50ms) : deadline);
            if (!reply) {
                exchange.endIfTheCancelIsUnanswered();
                if (deadline.hasExpired())
                    abandon(QString("Programmet för skannrar och kameror svarade inte inom %1 s")
                                .arg(patience.count() / 1000.0));
                continue;
            }
            if (reply->kind() != Kind::Retiring)
                return answer(std::move(*reply));
            exchange.retire();
        }
    } catch (const DeviceError&) {
        throw;
    } catch (const Error& error) {
        abandon(error);
    }
}

void DeviceHelper::scan(MessageWriter request, const std::atomic<bool>& cancelled,
                        const std::function<bool(MessageReader&)>& take)
{
    const std::lock_guard lock(turn_);
    try {
        open("scan");
        channel_->send(request.finish());
        const auto readPatience = readTimeout_ + kReadMargin;
        // Until its first message the driver may still be warming its lamp up, which says nothing.
        QDeadlineTimer reading(std::max<std::chrono::milliseconds>(readPatience, kStartPatience));
        bool started = false;
        quint64 received = 0;
        const auto goesOn = [&] {
            started = true;
            reading.setRemainingTime(readPatience);
        };
        Exchange exchange(*this);
        for (;;) {
            if (cancelled && exchange.cancel())
                channel_->send(MessageWriter(Kind::Cancel).finish());
            // Short waits, so that a cancel is passed on at once.
            std::optional<MessageReader> message = channel_->receive(QDeadlineTimer(50ms));
            if (!message) {
                exchange.endIfTheCancelIsUnanswered();
                if (!exchange.cancelling() && reading.hasExpired())
                    abandon(
                        started
                            ? QString(
                                  "Programmet för skannrar och kameror svarade inte på en läsning inom %1 s")
                                  .arg(readPatience.count() / 1000.0)
                            : QString("Programmet för skannrar och kameror började inte skanna inom %1 s")
                                  .arg(kStartPatience.count() / 1000));
                continue;
            }
            if (message->kind() == Kind::Retiring) {
                exchange.retire();
            } else if (message->kind() == Kind::Progress) {
                // The helper tells its count between reads also when the driver's reads bring nothing,
                // so only a count that grew shows that the scan goes on.
                const quint64 count = message->wide();
                message->end();
                if (count > std::exchange(received, std::max(received, count)))
                    goesOn();
            } else if (message->kind() == Kind::Error || message->kind() == Kind::Reply) {
                answer(std::move(*message));
                abandon("Programmet för skannrar och kameror svarade på en skanning utan sida");
            } else {
                goesOn();
                if (take(*message))
                    return;
            }
        }
    } catch (const DeviceError&) {
        throw;
    } catch (const Error& error) {
        abandon(error);
    }
}

} // namespace orvand
