#pragma once
// What the program and its device helper say to each other. Each message is a 32-bit little-endian
// length, then that many bytes: a kind and its fields. The helper answers each request with `Reply` or
// `Error`. A scan sends `Progress` until its `Page`, or streams a page of one pass as `PageStart`,
// `Rows` while they are read, and `PageEnd`; the program may interrupt it with `Cancel`.

#include <QtGlobal>

namespace orvand::device {

enum class Kind : quint8 {
    // From the helper.
    Hello = 1,
    Reply,
    Error,
    Progress,
    Page,
    PageStart,
    Rows,
    PageEnd,
    /// Before an answer: a driver is stuck, so the helper ends after it, and the next call needs a new one.
    Retiring,
    // Scanners.
    ListScanners = 20,
    Open,
    Close,
    Options,
    Set,
    Value,
    Format,
    Scan,
    Cancel,
    ButtonDown,
    // Cameras.
    ListCameras = 40,
    OpenCamera,
    CloseCamera,
    Files,
    NewFiles,
    Fetch,
    Summary,
};

inline constexpr quint32 kVersion = 1;
/// A page of 1 GiB and its few fields, or a camera file of that size.
inline constexpr quint32 kLargestMessage = (quint32(1) << 30) + 64;
/// The helper is started with its end of the channel as this descriptor.
inline constexpr int kChannelDescriptor = 3;

} // namespace orvand::device
