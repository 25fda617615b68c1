/*
 * Builds GStreamer pipelines from text descriptions, runs one at a time and polls it from a timer.
 * Capturing and playing both close what ran before and end in start(), which takes over the new
 * Elements only once the pipeline has accepted the PLAYING state. From then on poll() fetches
 * frames from the sink named "view" and turns errors and the end of the stream into signals.
 * Colours and volume are remembered here and applied again to each new pipeline that can use them.
 */
#include "platform/video/MediaPipeline.h"

#include "platform/Error.h"
#include "platform/video/AskAside.h"
#include "platform/video/Gst.h"
#include "platform/video/SoundLines.h"

#include <QUrl>

#include <gst/app/gstappsink.h>
#include <gst/video/colorbalance.h>
#include <gst/video/video.h>

using namespace std::chrono_literals;

namespace orvand {

namespace {

// The conversions on both sides let videobalance work in a format it supports, whatever its
// neighbours use. Elements and deviceBalanceOf find this stage by the name "colors", so the name
// must stay the same in all three places.
const QString colorStage = "videoconvert ! videobalance name=colors ! videoconvert";
// Keeps just the newest frame and discards older ones, so slow polling never holds up the
// pipeline. Without wait-on-eos=false the end of the stream would wait until the last frame had
// been fetched.
const QString viewStage =
    "video/x-raw,format=BGRx ! appsink name=view max-buffers=1 drop=true wait-on-eos=false";

QString inputStage(const MediaInput& input)
{
    // The caps are quoted because they may hold several alternatives, as those of
    // videoFormatOfSize do.
    const QString filter = input.format ? " ! capsfilter caps=" + gst::quoted(input.format->caps) : QString();
    return input.device.source + filter + " ! decodebin";
}

QString encoderStage(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::MotionJpeg:
        // JPEG uses the full range of levels; video levels would come back washed out.
        return "video/x-raw,format=I420,colorimetry=1:4:0:0 ! jpegenc quality=90";
    case VideoCodec::Mpeg4:
        return "avenc_mpeg4 bitrate=4000000";
    case VideoCodec::Uncompressed:
        break;
    }
    return "video/x-raw,format=I420 ! identity";
}

// Writes the pipeline as text. The video passes the colour stage and is then split by a tee, so
// that a recording gets the same adjusted colours as the view. Without a file only the view branch
// is made, and sound is ignored.
QString describe(const Capture& capture)
{
    QStringList branches;
    if (capture.video)
        branches << inputStage(*capture.video) + " ! " + colorStage + " ! tee name=split"
                 << "split. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! " + viewStage;
    if (capture.file.isEmpty())
        return branches.join(' ');

    // With async=false the file sink does not take part in preroll, so the pipeline need not wait
    // for its first data.
    branches << "avimux name=mux ! filesink async=false location=" + gst::quoted(capture.file);
    if (capture.video) {
        // For 15 frames per second this is "videorate ! video/x-raw,framerate=15/1 ! ", which
        // repeats or drops frames to keep the rate.
        const QString rate =
            capture.framesPerSecond
                ? QStringLiteral("videorate ! video/x-raw,framerate=%1/1 ! ").arg(*capture.framesPerSecond)
                : QString();
        branches << "split. ! queue ! " + rate + "videoconvert ! " + encoderStage(capture.codec) + " ! mux.";
    }
    if (capture.audio) {
        // Normal quality fixes only the sample format; rate and channels follow from the source.
        const QString format = capture.speechQuality ? "format=U8,rate=8000,channels=1" : "format=S16LE";
        branches << inputStage(*capture.audio) + " ! audioconvert ! audioresample ! audio/x-raw," + format +
                        " ! queue ! mux.";
    }
    return branches.join(' ');
}

QString reasonOf(GstMessage* message)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    return gst::takeText(error);
}

// Copies the frame, so the picture stays valid after the sample is released. Null when the caps
// are not video or the buffer cannot be mapped.
QImage pictureOf(GstSample* sample)
{
    GstVideoInfo info;
    GstVideoFrame frame;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    QImage picture(info.width, info.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Rows may be padded, so each one is found by the frame's stride and not by its width.
        const auto* row = reinterpret_cast<const QRgb*>(static_cast<const uchar*>(frame.data[0]) +
                                                        qsizetype(y) * frame.info.stride[0]);
        // The fourth byte is undefined in the frame, and must be opaque in the picture.
        std::transform(row, row + info.width, reinterpret_cast<QRgb*>(picture.scanLine(y)),
                       [](QRgb pixel) { return pixel | 0xFF000000; });
    }
    gst_video_frame_unmap(&frame);
    return picture;
}

/// The colour controls of the device itself, such as a camera driver's, when a stage of the pipeline other
/// than the program's own offers them.
gst::Owned<GstElement> deviceBalanceOf(GstElement* pipeline)
{
    GstIterator* stages = gst_bin_iterate_all_by_interface(GST_BIN(pipeline), GST_TYPE_COLOR_BALANCE);
    GValue item = G_VALUE_INIT;
    gst::Owned<GstElement> device;
    // Any result but OK ends the search, and null then means that no device controls were found.
    while (!device && gst_iterator_next(stages, &item) == GST_ITERATOR_OK) {
        auto* stage = GST_ELEMENT(g_value_get_object(&item));
        if (g_strcmp0(GST_ELEMENT_NAME(stage), "colors") != 0)
            device.reset(GST_ELEMENT(gst_object_ref(stage)));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(stages);
    return device;
}

} // namespace

// A pipeline together with the parts that are used while it runs. The bin that holds the view is
// passed separately: for a capture it is the pipeline itself, for a file it is the video sink
// given to playbin. view and colors are null when a capture has no video.
struct MediaPipeline::Elements {
    Elements(gst::Owned<GstElement> whole, GstElement* viewBin)
        : pipeline(std::move(whole)), bus(gst_element_get_bus(pipeline.get())),
          view(gst_bin_get_by_name(GST_BIN(viewBin), "view")),
          colors(gst_bin_get_by_name(GST_BIN(viewBin), "colors"))
    {
    }
    // Stops the streaming before the members release their references. This also cleans up after a
    // start that failed.
    ~Elements() { gst_element_set_state(pipeline.get(), GST_STATE_NULL); }

    /// The next error or end of stream; other messages are dropped.
    gst::Owned<GstMessage> outcome(GstClockTime patience) const
    {
        return gst::Owned<GstMessage>(gst_bus_timed_pop_filtered(
            bus.get(), patience, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS)));
    }

    // Must stay declared before bus, whose initialiser reads it.
    gst::Owned<GstElement> pipeline;
    gst::Owned<GstBus> bus;
    gst::Owned<GstElement> view;
    gst::Owned<GstElement> colors;
    /// What the colour window may offer; the program's own stage, which can do everything, when the
    /// device has no controls of its own.
    gst::Owned<GstElement> balance;
};

MediaPipeline::MediaPipeline()
{
    poll_.setInterval(25ms);
    // The timer runs only between start() and close().
    connect(&poll_, &QTimer::timeout, this, &MediaPipeline::poll);
}

MediaPipeline::~MediaPipeline()
{
    // Finishing a recording can fail, and no receiver should get failed() from an object that is
    // being destroyed.
    blockSignals(true);
    close();
}

void MediaPipeline::capture(const Capture& capture)
{
    const bool switchesLine = !capture.file.isEmpty() && capture.audio && !capture.audio->line.isEmpty();
    // On this path errors reach the caller as exceptions, and started() is not emitted.
    if (!switchesLine) {
        launch(capture);
        return;
    }
    // The line is set before the recording runs, so that no part of the file comes from another line. The
    // sound server is asked aside, as it may keep us waiting; what is open goes on meanwhile.
    const int asked = ++captures_;
    starting_ = true;
    askAside(
        this,
        [input = *capture.audio]() -> QString {
            // Runs on the other thread, so it works on a copy of the input and does not touch this
            // object. The error travels back as text, since an exception must not leave the
            // thread's function; an empty text means success.
            try {
                useInputLine(input.device, input.line);
                return {};
            } catch (const Error& error) {
                return error.message();
            }
        },
        [this, asked, capture](const QString& problem) {
            // starting_ is left alone here, as it may already belong to a newer request.
            if (asked != captures_)
                return;
            starting_ = false;
            try {
                if (!problem.isEmpty())
                    throw Error(problem);
                launch(capture);
            } catch (const Error& error) {
                // When switching the line failed, the earlier pipeline is still open, and failed()
                // promises that it is closed.
                close();
                Q_EMIT failed(error.message());
                return;
            }
            Q_EMIT started();
        });
}

void MediaPipeline::launch(const Capture& capture)
{
    // Comes before the new pipeline is built, so that the device and the file are free again. If
    // building then fails, nothing is open.
    close();
    auto pipeline = gst::launch(describe(capture));
    // Taken before the move below empties the pointer.
    GstElement* bin = pipeline.get();
    auto elements = std::make_unique<Elements>(std::move(pipeline), bin);
    if (capture.video)
        elements->balance = deviceBalanceOf(bin);
    start(std::move(elements));
    // Set only after start() has succeeded: close() uses elements_ without a check whenever
    // recording_ is true.
    recording_ = !capture.file.isEmpty();
}

void MediaPipeline::playFile(const QString& path)
{
    close();
    auto player = gst::launch("playbin");
    GError* error = nullptr;
    // The argument true gives the bin a ghost pad for its open end, through which playbin links to
    // it.
    GstElement* view =
        gst_parse_bin_from_description((colorStage + " ! " + viewStage).toUtf8(), true, &error);
    // The error is released in either case, but only a missing bin counts as a failure.
    if (const QString problem = gst::takeText(error); !view)
        throw Error(problem);
    g_object_set(player.get(), "uri", QUrl::fromLocalFile(path).toEncoded().constData(), "video-sink", view,
                 nullptr);
    start(std::make_unique<Elements>(std::move(player), view));
    // Must precede setVolume(), which passes the level on only while a file is open.
    playsFile_ = true;
    setVolume(volume_);
}

// Takes ownership in any case. When it throws, elements_ stays empty and the rejected pipeline is
// shut down with the parameter. A start that is still in progress counts as success; its later
// errors arrive through poll().
void MediaPipeline::start(std::unique_ptr<Elements> elements)
{
    if (gst_element_set_state(elements->pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // Fetches the reason if the pipeline has already posted one, without waiting.
        const auto message = elements->outcome(0);
        throw Error(message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR ? reasonOf(message.get())
                                                                                    : "GStreamer");
    }
    elements_ = std::move(elements);
    setColors(colors_);
    poll_.start();
}

// Can be called at any time, also with nothing open. While recording it blocks for up to 10
// seconds until the file is finished.
void MediaPipeline::close()
{
    // Makes the answer to a pending input line request void.
    ++captures_;
    starting_ = false;
    std::optional<QString> problem;
    if (std::exchange(recording_, false)) {
        // The AVI index and the lengths in its header are written at the end of the stream.
        gst_element_send_event(elements_->pipeline.get(), gst_event_new_eos());
        const auto message = elements_->outcome(10 * GST_SECOND);
        if (!message)
            problem = "Inspelningen kunde inte avslutas.";
        else if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR)
            problem = reasonOf(message.get());
    }
    poll_.stop();
    elements_.reset();
    playsFile_ = paused_ = false;
    frame_ = {};
    // Emitted last, when the state is already reset, so that a receiver may open a new pipeline at
    // once.
    if (problem)
        Q_EMIT failed(*problem);
}

void MediaPipeline::play()
{
    paused_ = false;
    if (elements_)
        gst_element_set_state(elements_->pipeline.get(), GST_STATE_PLAYING);
}

void MediaPipeline::pause()
{
    // Only a file can be paused; a live view or a recording runs on.
    paused_ = playsFile_;
    if (playsFile_)
        gst_element_set_state(elements_->pipeline.get(), GST_STATE_PAUSED);
}

void MediaPipeline::seek(std::chrono::milliseconds position)
{
    // The flush discards what is already queued, so the jump shows at once; accurate seeks to the
    // exact position and not to a nearby key frame.
    if (playsFile_)
        gst_element_seek_simple(elements_->pipeline.get(), GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                position.count() * GST_MSECOND);
}

std::chrono::milliseconds MediaPipeline::position() const
{
    gint64 time = 0;
    const bool known =
        elements_ && gst_element_query_position(elements_->pipeline.get(), GST_FORMAT_TIME, &time);
    // GStreamer counts in nanoseconds: 1500000000 gives 1500 ms. An unknown position gives 0.
    return std::chrono::milliseconds(known ? time / GST_MSECOND : 0);
}

std::chrono::milliseconds MediaPipeline::duration() const
{
    gint64 time = 0;
    // Only a file has a length; live sources and recordings give 0.
    const bool known =
        playsFile_ && gst_element_query_duration(elements_->pipeline.get(), GST_FORMAT_TIME, &time);
    return std::chrono::milliseconds(known ? time / GST_MSECOND : 0);
}

void MediaPipeline::setVolume(int level)
{
    volume_ = level;
    // A level of 5000 sets the volume to 0.5. Without a file the level is just kept for the next
    // one.
    if (playsFile_)
        g_object_set(elements_->pipeline.get(), "volume", double(level) / fullVolume, nullptr);
}

void MediaPipeline::setColors(const ColorControl& colors)
{
    colors_ = colors;
    if (!elements_ || !elements_->colors)
        return;
    constexpr ColorControl neutral;
    // Converts slider units to those of videobalance, where 0 is neutral for brightness and hue
    // and 1 for contrast and saturation. Brightness 1750 gives (1750 - 750) / 10000 = 0.1,
    // contrast 5000 gives 0.5 and hue -90 gives -0.5. Switching colour off sets the saturation to
    // 0, while colors_ keeps the chosen value.
    g_object_set(elements_->colors.get(), "brightness", (colors.brightness - neutral.brightness) / 10000.0,
                 "contrast", double(colors.contrast) / neutral.contrast, "hue", colors.hue / 180.0,
                 "saturation", colors.colorEnabled ? double(colors.saturation) / neutral.saturation : 0.0,
                 nullptr);
}

ColorAbilities MediaPipeline::colorAbilities() const
{
    ColorAbilities abilities;
    if (!elements_)
        return abilities;
    // Null for a capture of sound alone, which then reports no abilities.
    GstElement* balance = elements_->balance ? elements_->balance.get() : elements_->colors.get();
    if (!balance || !GST_IS_COLOR_BALANCE(balance))
        return abilities;
    // The list belongs to the element and must not be freed.
    for (const GList* item = gst_color_balance_list_channels(GST_COLOR_BALANCE(balance)); item;
         item = item->next) {
        // Drivers name their controls in their own way, such as "Brightness" or "XV_BRIGHTNESS".
        const QString label = QString::fromUtf8(GST_COLOR_BALANCE_CHANNEL(item->data)->label).toUpper();
        abilities.brightness |= label.contains("BRIGHTNESS");
        abilities.contrast |= label.contains("CONTRAST");
        abilities.hue |= label.contains("HUE");
        abilities.saturation |= label.contains("SATURATION");
    }
    // Without colour is shown as no saturation.
    abilities.colorEnabled = abilities.saturation;
    return abilities;
}

void MediaPipeline::poll()
{
    takeFrame();
    // Checked again, because a receiver of frameChanged() may have closed the pipeline.
    const auto message = elements_ ? elements_->outcome(0) : nullptr;
    if (!message)
        return;
    // Cleared first, so that close() does not send another end of stream and wait for it. After a
    // normal end the pipeline stays open with its last frame until someone closes it.
    recording_ = false;
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_EOS) {
        Q_EMIT ended();
    } else {
        close();
        Q_EMIT failed(reasonOf(message.get()));
    }
}

void MediaPipeline::takeFrame()
{
    if (!elements_->view)
        return;
    GstAppSink* view = GST_APP_SINK(elements_->view.get());
    // A paused pipeline delivers its frame as preroll, for instance the new one after a seek. The
    // zero timeouts keep the user interface from waiting.
    const gst::Owned<GstSample> sample(paused_ ? gst_app_sink_try_pull_preroll(view, 0)
                                               : gst_app_sink_try_pull_sample(view, 0));
    if (sample) {
        frame_ = pictureOf(sample.get());
        Q_EMIT frameChanged();
    }
}

} // namespace orvand
