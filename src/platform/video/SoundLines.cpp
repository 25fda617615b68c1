#include "platform/video/SoundLines.h"

#include "platform/Error.h"
#include "platform/video/Gst.h"

#include <QDeadlineTimer>

#include <pulse/pulseaudio.h>

namespace orvand {

namespace {

/// A device of the sound server is read by its source element, which names the server's source.
std::optional<QByteArray> serverSourceOf(const MediaDevice& device)
{
    if (device.driver() != "pulsesrc")
        return std::nullopt;
    try {
        const auto element = gst::launch(device.source);
        gchar* name = nullptr;
        g_object_get(element.get(), "device", &name, nullptr);
        const QString chosen = gst::takeText(name);
        return chosen.isEmpty() ? QByteArray("@DEFAULT_SOURCE@") : chosen.toUtf8();
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// One short conversation with the sound server, in a loop of its own, so that no thread of the
/// program's is handed to it. Its callers ask on a thread of their own; a server that does not answer at
/// once is still given up soon, so that the lines or the switch are not long in coming.
class ServerCall {
public:
    ServerCall() : loop_(pa_mainloop_new()), context_(pa_context_new(pa_mainloop_get_api(loop_), "Orvand"))
    {
        // A missing server is not started on the user's behalf.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        while (!deadline_.hasExpired()) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) {
                ready_ = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state) || !step())
                return;
        }
    }
    ~ServerCall()
    {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_mainloop_free(loop_);
    }
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

    bool isReady() const { return ready_; }
    pa_context* context() const { return context_; }

    /// Waits until the operation is done; false when the server went away or too much time passed.
    bool await(pa_operation* operation)
    {
        if (!operation)
            return false;
        bool done = false;
        while (!deadline_.hasExpired() && step()) {
            if (pa_operation_get_state(operation) != PA_OPERATION_RUNNING) {
                done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
                break;
            }
        }
        pa_operation_unref(operation);
        return done;
    }

private:
    bool step()
    {
        // Short waits, so that the deadline is looked at although the server says nothing.
        if (pa_mainloop_prepare(loop_, 100'000) < 0 || pa_mainloop_poll(loop_) < 0)
            return false;
        return pa_mainloop_dispatch(loop_) >= 0;
    }

    pa_mainloop* loop_;
    pa_context* context_;
    QDeadlineTimer deadline_{750};
    bool ready_ = false;
};

/// The source's ports; none when the server does not say.
QList<SoundLine> linesOf(ServerCall& call, const QByteArray& source)
{
    QList<SoundLine> lines;
    const auto take = [](pa_context*, const pa_source_info* info, int last, void* into) {
        if (last || !info)
            return;
        auto& found = *static_cast<QList<SoundLine>*>(into);
        for (uint32_t i = 0; i < info->n_ports; ++i) {
            const pa_source_port_info* port = info->ports[i];
            found << SoundLine{QString::fromUtf8(port->name), QString::fromUtf8(port->description),
                               port == info->active_port};
        }
    };
    if (!call.await(pa_context_get_source_info_by_name(call.context(), source.constData(), take, &lines)))
        return {};
    return lines;
}

} // namespace

std::optional<qsizetype> lineToSelect(const QList<SoundLine>& lines, const QString& saved)
{
    if (const auto named = std::ranges::find(lines, saved, &SoundLine::description);
        !saved.isEmpty() && named != lines.end())
        return named - lines.begin();
    const auto inUse = std::ranges::find(lines.crbegin(), lines.crend(), true, &SoundLine::enabled);
    if (inUse == lines.crend())
        return std::nullopt;
    return lines.crend() - inUse - 1;
}

std::optional<QString> lineToSwitchTo(const MediaDevice& device, const QList<SoundLine>& lines,
                                      const QString& description)
{
    const auto line = std::ranges::find(lines, description, &SoundLine::description);
    if (line == lines.end())
        throw Error(QString("Ljudkällan %1 kunde inte ställas om till %2.").arg(device.name, description));
    if (line->enabled)
        return std::nullopt;
    return line->name;
}

QList<SoundLine> inputLinesOf(const MediaDevice& device)
{
    const auto source = serverSourceOf(device);
    if (!source)
        return {};
    ServerCall call;
    return call.isReady() ? linesOf(call, *source) : QList<SoundLine>();
}

void useInputLine(const MediaDevice& device, const QString& description)
{
    const auto source = serverSourceOf(device);
    // The ports are read and switched in one conversation with the server.
    ServerCall call;
    const auto port = lineToSwitchTo(
        device, source && call.isReady() ? linesOf(call, *source) : QList<SoundLine>(), description);
    if (!port)
        return;
    bool switched = false;
    const auto told = [](pa_context*, int success, void* into) { *static_cast<bool*>(into) = success != 0; };
    (void)call.await(pa_context_set_source_port_by_name(call.context(), source->constData(),
                                                        port->toUtf8().constData(), told, &switched));
    if (!switched)
        throw Error(QString("Ljudkällan %1 kunde inte ställas om till %2.").arg(device.name, description));
}

} // namespace orvand
