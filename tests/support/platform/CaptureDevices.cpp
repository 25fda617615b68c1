#include "support/platform/CaptureDevices.h"

#include <gst/gst.h>

namespace orvand {

void hideTheMachinesCaptureDevices()
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return;
    GList* providers = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_DEVICE_PROVIDER_FACTORY);
    for (GList* item = providers; item; item = item->next)
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(item->data), GST_RANK_NONE);
    gst_plugin_feature_list_free(providers);
}

} // namespace orvand
