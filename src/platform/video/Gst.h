#pragma once
// Ownership of GStreamer's objects, for this folder's sources only.

#include <QString>

#include <gst/gst.h>
#include <memory>

namespace orvand::gst {

struct Release {
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
    void operator()(GstMessage* message) const { gst_message_unref(message); }
    void operator()(GstSample* sample) const { gst_sample_unref(sample); }
    void operator()(void* object) const { gst_object_unref(object); }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

inline QString takeText(gchar* text)
{
    const QString copy = QString::fromUtf8(text);
    g_free(text);
    return copy;
}

inline QString takeText(GError* error)
{
    const QString copy = QString::fromUtf8(error ? error->message : "");
    g_clear_error(&error);
    return copy;
}

/// A property value inside a pipeline description.
inline QString quoted(QString value)
{
    return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

/// Throws when the description is faulty or names a missing element.
Owned<GstElement> launch(const QString& description);

} // namespace orvand::gst
