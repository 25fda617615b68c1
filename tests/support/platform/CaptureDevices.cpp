#include "support/platform/CaptureDevices.h"

#include <QFile>

#include <stdexcept>

#include <gst/gst.h>

namespace orvand {

namespace {

/// Asks the sound server that PULSE_SERVER names, and only that one.
constexpr auto kSoundServers = "pulsedeviceprovider";

} // namespace

void hideTheMachinesCaptureDevices(const QString& home)
{
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(home) + "/no-sound-server");
    GError* failure = nullptr;
    if (!gst_init_check(nullptr, nullptr, &failure)) {
        const std::string why = failure ? failure->message : "no reason given";
        g_clear_error(&failure);
        throw std::runtime_error(
            "GStreamer does not start, so the machine's capture devices cannot be hidden: " + why);
    }
    // The preloaded seal ranks them as GStreamer starts, here and in every program that the test starts.
    GList* providers = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_DEVICE_PROVIDER_FACTORY);
    QStringList seen;
    for (GList* item = providers; item; item = item->next) {
        auto* provider = GST_PLUGIN_FEATURE(item->data);
        if (qstrcmp(gst_plugin_feature_get_name(provider), kSoundServers) != 0 &&
            gst_plugin_feature_get_rank(provider) != GST_RANK_NONE)
            seen << gst_plugin_feature_get_name(provider);
    }
    gst_plugin_feature_list_free(providers);
    if (!seen.isEmpty())
        throw std::runtime_error("the machine's capture devices are not hidden from " +
                                 seen.join(", ").toStdString());
}

} // namespace orvand
