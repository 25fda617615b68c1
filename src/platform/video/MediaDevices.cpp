/*
 * Lists the inputs that GStreamer's device monitor finds and works out which formats each can
 * deliver. A device is kept as a piece of pipeline description, written by sourceOf and launched
 * again by capsOf, so no GStreamer object outlives a call. To list formats, the device is opened
 * briefly, and a fixed set of candidates, widened by the device's own sizes, is reduced to those
 * it accepts.
 */
#include "platform/video/MediaDevices.h"

#include "platform/Error.h"
#include "platform/video/Gst.h"

namespace orvand {

namespace {

// Creates the element only to read its factory name and the property that selects the device,
// giving a text such as v4l2src device="/dev/video0". Empty when the element cannot be created.
QString sourceOf(GstDevice* device)
{
    GstElement* created = gst_device_create_element(device, nullptr);
    if (!created)
        return {};
    const gst::Owned<GstElement> element(GST_ELEMENT(gst_object_ref_sink(created)));
    QString source = GST_OBJECT_NAME(gst_element_get_factory(element.get()));
    for (const char* property : {"device", "path"}) {
        const GParamSpec* declared =
            g_object_class_find_property(G_OBJECT_GET_CLASS(element.get()), property);
        // The type check matters: g_object_get writes through the pointer according to the
        // property's type, and value can only take a string.
        if (declared && declared->value_type == G_TYPE_STRING) {
            gchar* value = nullptr;
            g_object_get(element.get(), property, &value, nullptr);
            if (value)
                return source + ' ' + property + '=' + gst::quoted(gst::takeText(value));
        }
    }
    return source;
}

// Null when the device does not open; throws when its description cannot be launched.
gst::Owned<GstCaps> capsOf(const MediaDevice& device)
{
    const auto pipeline = gst::launch(device.source + " ! fakesink name=end");
    gst::Owned<GstCaps> caps;
    // READY opens the device without streaming, so that the query tells what this device offers
    // and not merely what its element could handle.
    if (gst_element_set_state(pipeline.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        const gst::Owned<GstElement> end(gst_bin_get_by_name(GST_BIN(pipeline.get()), "end"));
        const gst::Owned<GstPad> pad(gst_element_get_static_pad(end.get(), "sink"));
        caps.reset(gst_pad_peer_query_caps(pad.get(), nullptr));
    }
    // An element must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return caps;
}

/// The usual formats, for a device that states ranges, and the sizes that the device names itself.
QList<MediaFormat> candidatesFor(const GstCaps* offered)
{
    QList<QSize> sizes{{320, 240}, {640, 480}, {1280, 720}, {1920, 1080}};
    for (guint i = 0; i < gst_caps_get_size(offered); ++i) {
        QSize size;
        // Fails for a structure that states width or height as a range or a list, so only fixed
        // sizes are added.
        if (gst_structure_get(gst_caps_get_structure(offered, i), "width", G_TYPE_INT, &size.rwidth(),
                              "height", G_TYPE_INT, &size.rheight(), nullptr) &&
            !sizes.contains(size))
            sizes << size;
    }
    // By width, then height: 640 x 360 comes before 640 x 480.
    std::ranges::sort(sizes, {}, [](QSize size) { return std::pair(size.width(), size.height()); });

    QList<MediaFormat> formats;
    for (const QSize size : sizes) {
        const QString text = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
        const QString fields = QStringLiteral(",width=%1,height=%2").arg(size.width()).arg(size.height());
        formats << MediaFormat{text, "video/x-raw" + fields}
                << MediaFormat{text + ", MJPG", "image/jpeg" + fields};
    }
    // Sound formats are added for cameras too; formatsOf drops them, as they cannot intersect with
    // video caps.
    for (const int rate : {8000, 11025, 22050, 44100, 48000}) {
        for (const int channels : {1, 2})
            formats << MediaFormat{
                QStringLiteral("%1 Hz, %2").arg(rate).arg(channels == 1 ? "mono" : "stereo"),
                QStringLiteral("audio/x-raw,rate=%1,channels=%2").arg(rate).arg(channels)};
    }
    return formats;
}

} // namespace

bool isVideoAvailable()
{
    // Must come before the factory lookups, which need an initialised GStreamer.
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return false;
    return std::ranges::all_of(
        std::array{"appsink", "avimux", "jpegenc", "playbin", "videobalance"}, [](const char* name) {
            return gst::Owned<GstElementFactory>(gst_element_factory_find(name)) != nullptr;
        });
}

QList<MediaDevice> findMediaDevices(MediaKind kind)
{
    QList<MediaDevice> devices;
    if (!isVideoAvailable())
        return devices;
    const gst::Owned<GstDeviceMonitor> monitor(gst_device_monitor_new());
    gst_device_monitor_add_filter(monitor.get(), kind == MediaKind::Video ? "Video/Source" : "Audio/Source",
                                  nullptr);
    GList* found = gst_device_monitor_get_devices(monitor.get());
    for (const GList* item = found; item; item = item->next) {
        auto* device = static_cast<GstDevice*>(item->data);
        if (const QString source = sourceOf(device); !source.isEmpty())
            devices << MediaDevice{gst::takeText(gst_device_get_display_name(device)), source};
    }
    // The list holds a reference to each device, so both the devices and the list are released
    // here.
    g_list_free_full(found, gst_object_unref);
    return devices;
}

QList<MediaFormat> formatsOf(const MediaDevice& device)
{
    try {
        const auto offered = capsOf(device);
        if (!offered)
            return {};
        QList<MediaFormat> formats = candidatesFor(offered.get());
        // A partial match is enough: an offer of widths from 160 to 1920 and heights from 120 to
        // 1080 keeps 640 x 480.
        formats.removeIf([&](const MediaFormat& format) {
            const gst::Owned<GstCaps> caps(gst_caps_from_string(format.caps.toUtf8()));
            return !gst_caps_can_intersect(offered.get(), caps.get());
        });
        return formats;
    } catch (const Error&) {
        return {};
    }
}

MediaFormat videoFormatOfSize(QSize size)
{
    // For 640 x 480 the caps are
    // "video/x-raw,width=640,height=480;image/jpeg,width=640,height=480", where the semicolon
    // separates alternatives.
    const QString fields = QStringLiteral("width=%1,height=%2").arg(size.width()).arg(size.height());
    return {fields, QStringLiteral("video/x-raw,%1;image/jpeg,%1").arg(fields)};
}

} // namespace orvand
