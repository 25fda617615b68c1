#include "support/platform/CaptureDevices.h"

#include <QFile>

#include <gst/gst.h>

namespace orvand {

namespace {

/// Asks the sound server that PULSE_SERVER names, and only that one.
constexpr auto kSoundServers = "pulsedeviceprovider";

} // namespace

void hideTheMachinesCaptureDevices(const QString& home)
{
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(home) + "/no-sound-server");
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return;
    GList* providers = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_DEVICE_PROVIDER_FACTORY);
    for (GList* item = providers; item; item = item->next) {
        auto* provider = GST_PLUGIN_FEATURE(item->data);
        if (qstrcmp(gst_plugin_feature_get_name(provider), kSoundServers) != 0)
            gst_plugin_feature_set_rank(provider, GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(providers);
}

} // namespace orvand
