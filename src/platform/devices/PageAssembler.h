#pragma once
// Puts a scanned page together from the helper's messages, in 32-bit colour with its resolution:
// either one `Page`, or `PageStart`, `Rows` and `PageEnd`, each checked against what came before.

#include "platform/devices/MessageReader.h"

#include <QImage>

namespace orvand::device {

class PageAssembler {
public:
    /// True when the page is whole. Throws ProtocolError for a message that does not belong.
    bool take(MessageReader& message);
    QImage page() { return std::move(page_); }

private:
    QImage page_;
    bool started_ = false;
    int samples_ = 0;
    qint32 rowBytes_ = 0;
    qint32 rows_ = 0;
};

} // namespace orvand::device
