#pragma once
// Puts a scanned page together from the helper's messages, in 8-bit grey or 32-bit colour with its
// resolution: either one `Page`, or `PageStart`, `Rows` and `PageEnd`, each checked against what came
// before. A streamed page grows with its rows, so that a size the helper only announces takes no memory.

#include "platform/devices/MessageReader.h"
#include "platform/devices/Scanner.h"

#include <QImage>

namespace orvand::device {

class PageAssembler {
public:
    explicit PageAssembler(PageRows* listener = nullptr) : listener_(listener) {}
    PageAssembler(const PageAssembler&) = delete;
    PageAssembler& operator=(const PageAssembler&) = delete;
    ~PageAssembler();

    /// True when the page is whole. Throws ProtocolError for a message that does not belong.
    bool take(MessageReader& message);
    QImage page() { return std::move(page_); }

private:
    void makeRoom(qint32 rows);
    void finish();

    PageRows* listener_;
    QImage page_;
    /// The streamed page's memory until it is whole; `page_` then owns it.
    void* memory_ = nullptr;
    size_t mapped_ = 0;
    bool started_ = false;
    int samples_ = 0;
    qint32 width_ = 0;
    qint32 height_ = 0;
    qint32 rowBytes_ = 0;
    qint32 dotsX_ = 0;
    qint32 dotsY_ = 0;
    qint32 rows_ = 0;
};

} // namespace orvand::device
