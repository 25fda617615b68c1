#include "platform/speech/SpeechEngine.h"

#include "platform/Error.h"

#include <QScopeGuard>

#include <libspeechd.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace orvand {
namespace {

/// The library reports the end of a message on a thread of its own, and by number alone. A service
/// that has been restarted numbers its messages anew, so an end counts only when it came after the
/// message was sent.
class EndedMessages {
public:
    static void add(size_t message, size_t, SPDNotificationType)
    {
        const std::scoped_lock lock(mutex_);
        ends_[message] = ++count_;
        if (ends_.size() > kKept)
            std::erase_if(ends_, [](const auto& end) { return end.second + kKept <= count_; });
    }

    /// What to hand endedSince() for a message that is sent now.
    static quint64 now()
    {
        const std::scoped_lock lock(mutex_);
        return count_;
    }

    static bool endedSince(size_t message, quint64 sent)
    {
        const std::scoped_lock lock(mutex_);
        const auto end = ends_.find(message);
        return end != ends_.end() && end->second > sent;
    }

private:
    static constexpr size_t kKept = 1000;
    static inline std::mutex mutex_;
    /// Message number to the order in which its end arrived.
    static inline std::map<size_t, quint64> ends_;
    static inline quint64 count_ = 0;
};

void surviveClosedSockets()
{
    // Writing to a service that has gone would otherwise end the program.
    struct sigaction present {};
    if (sigaction(SIGPIPE, nullptr, &present) == 0 && present.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

/// How long a running service may take to answer a first question.
constexpr int kPatienceMs = 3000;

/// A service that has hung still takes connections, and the library would then wait for its first
/// answer for good, with every window standing still. So it is asked once, briefly, beforehand.
void requireAnswer()
{
    char* failure = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&failure);
    std::free(failure);
    if (!address)
        return;
    const bool isLocal = address->method == SPD_METHOD_UNIX_SOCKET && address->unix_socket_name;
    const std::string path = isLocal ? address->unix_socket_name : "";
    SPDConnectionAddress__free(address);
    sockaddr_un place{};
    if (path.empty() || path.size() >= sizeof(place.sun_path))
        return;
    place.sun_family = AF_UNIX;
    std::memcpy(place.sun_path, path.data(), path.size());

    const int link = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (link < 0)
        return;
    const auto closing = qScopeGuard([link] { ::close(link); });
    // With no service there, the library starts one.
    static constexpr char question[] = "QUIT\r\n";
    if (::connect(link, reinterpret_cast<const sockaddr*>(&place), sizeof(place)) != 0 ||
        ::send(link, question, sizeof(question) - 1, MSG_NOSIGNAL) < 0)
        return;
    pollfd answer{.fd = link, .events = POLLIN, .revents = 0};
    if (::poll(&answer, 1, kPatienceMs) <= 0)
        throw Error("Taltjänsten svarar inte.");
}

} // namespace

struct SpeechEngine::Link {
    Link()
    {
        surviveClosedSockets();
        requireAnswer();
        char* reason = nullptr;
        connection = spd_open2("orvand", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &reason);
        if (!connection)
            throw Error(QString::fromUtf8(std::unique_ptr<char, void (*)(void*)>(reason, std::free).get()));
        connection->callback_end = connection->callback_cancel = &EndedMessages::add;
        spd_set_notification_on(connection, SPD_END);
        spd_set_notification_on(connection, SPD_CANCEL);
    }
    ~Link() { spd_close(connection); }
    Q_DISABLE_COPY_MOVE(Link)

    SPDConnection* connection = nullptr;
    int lastMessage = 0;
    quint64 sentAfter = 0;
};

SpeechEngine::SpeechEngine() : link_(std::make_unique<Link>())
{
    SPDVoice** all = spd_list_synthesis_voices(link_->connection);
    for (SPDVoice** voice = all; voice && *voice; ++voice) {
        // A synthesiser may offer a hundred variants of each voice, named "voice+variant".
        if (const QString name = QString::fromUtf8((*voice)->name); !name.contains('+'))
            voices_.append(name);
    }
    if (all)
        free_spd_voices(all);
    if (voices_.isEmpty())
        throw Error("Taltjänsten har inga röster.");
    voices_.removeDuplicates();
    voices_.sort(Qt::CaseInsensitive);
}

SpeechEngine::~SpeechEngine() = default;

void SpeechEngine::speak(const QString& text, const VoiceSettings& settings)
{
    if (text.trimmed().isEmpty() || (link_ && send(text, settings)))
        return;
    try {
        link_.reset();
        link_ = std::make_unique<Link>();
        send(text, settings);
    } catch (const Error&) {
        // The work that is being announced goes on in silence.
    }
}

bool SpeechEngine::send(const QString& text, const VoiceSettings& settings)
{
    SPDConnection* connection = link_->connection;
    if (spd_set_language(connection, "sv") != 0)
        return false;
    if (voices_.contains(settings.voice))
        spd_set_synthesis_voice(connection, settings.voice.toUtf8().constData());
    spd_set_voice_pitch(connection, std::clamp(settings.pitch, -100, 100));
    spd_set_voice_rate(connection, std::clamp(settings.rate, -100, 100));
    // Messages wait for each other, whereas texts would cut each other off.
    link_->sentAfter = EndedMessages::now();
    link_->lastMessage = spd_say(connection, SPD_MESSAGE, text.simplified().toUtf8().constData());
    return link_->lastMessage > 0;
}

bool SpeechEngine::isSpeaking() const
{
    return link_ && link_->lastMessage > 0 &&
           !EndedMessages::endedSince(link_->lastMessage, link_->sentAfter);
}

void SpeechEngine::stop()
{
    if (!link_)
        return;
    spd_cancel(link_->connection);
    link_->lastMessage = 0;
}

void SpeechEngine::pause()
{
    if (link_)
        spd_pause(link_->connection);
}

void SpeechEngine::resume()
{
    if (link_)
        spd_resume(link_->connection);
}

} // namespace orvand
