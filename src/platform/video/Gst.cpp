/*
 * Initialises GStreamer when needed, builds a pipeline from its text description and returns it
 * with the floating reference sunk, so that Owned holds a real one.
 */
#include "platform/video/Gst.h"

#include "platform/Error.h"

namespace orvand::gst {

Owned<GstElement> launch(const QString& description)
{
    GError* error = nullptr;
    GstElement* element = nullptr;
    if (gst_init_check(nullptr, nullptr, &error))
        element = gst_parse_launch_full(description.toUtf8(), nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &error);
    const QString problem = takeText(error);
    if (!element)
        throw Error(problem);
    return Owned<GstElement>(GST_ELEMENT(gst_object_ref_sink(element)));
}

} // namespace orvand::gst
