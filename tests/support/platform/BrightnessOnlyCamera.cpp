/*
 * Derives a new element type from GStreamer's identity and gives it the colour balance interface
 * with a single channel, BRIGHTNESS. Code that asks the element for its channels finds that one
 * and none for contrast, hue or saturation.
 */
#include "support/platform/BrightnessOnlyCamera.h"

#include <gst/video/colorbalance.h>

namespace orvand {

namespace {

const GList* brightnessOnly(GstColorBalance*)
{
    // The list is made on the first call and kept for the life of the process, since callers of
    // list_channels do not own what they get.
    static GList* const channels = [] {
        auto* channel = GST_COLOR_BALANCE_CHANNEL(g_object_new(GST_TYPE_COLOR_BALANCE_CHANNEL, nullptr));
        channel->label = g_strdup("BRIGHTNESS");
        channel->min_value = -100;
        channel->max_value = 100;
        return g_list_append(nullptr, channel);
    }();
    return channels;
}

void offerBalance(gpointer face, gpointer)
{
    auto* balance = static_cast<GstColorBalanceInterface*>(face);
    balance->list_channels = brightnessOnly;
    // A set value is accepted and dropped; reading gives 0, the middle of the range, whatever was
    // set.
    balance->set_value = [](GstColorBalance*, GstColorBalanceChannel*, gint) {};
    balance->get_value = [](GstColorBalance*, GstColorBalanceChannel*) { return 0; };
    balance->get_balance_type = [](GstColorBalance*) { return GST_COLOR_BALANCE_HARDWARE; };
}

} // namespace

void registerBrightnessOnlyCamera()
{
    // The static runs its initialiser once, even with several threads calling, as GLib refuses a
    // second type of the same name.
    static const bool registered = [] {
        gst_init(nullptr, nullptr);
        // The pass-through stage is GStreamer's own; it is derived from by its type, which exists once one
        // has been made.
        gst_object_unref(gst_object_ref_sink(gst_element_factory_make("identity", nullptr)));
        const GType parent = g_type_from_name("GstIdentity");
        GTypeQuery sizes;
        // A derived type may not be smaller than its parent. This one adds no fields, so it takes
        // over the parent's sizes unchanged.
        g_type_query(parent, &sizes);
        const GTypeInfo info{.class_size = guint16(sizes.class_size),
                             .instance_size = guint16(sizes.instance_size)};
        const GType type = g_type_register_static(parent, "OrvandBrightnessOnly", &info, GTypeFlags(0));
        const GInterfaceInfo balance{.interface_init = offerBalance};
        // The interface is added before the element is registered, so no pipeline can make one
        // without it.
        g_type_add_interface_static(type, GST_TYPE_COLOR_BALANCE, &balance);
        return gst_element_register(nullptr, "orvandbrightnessonly", GST_RANK_NONE, type) != 0;
    }();
    (void)registered;
}

} // namespace orvand
