#include "platform/devices/PageAssembler.h"

#include "platform/devices/PageImages.h"

#include <algorithm>
#include <sys/mman.h>

namespace orvand::device {

namespace {

/// Enough for the first few transfers of an ordinary scan, so that most pages grow only a few times.
constexpr qint32 kFirstRows = 256;

} // namespace

PageAssembler::~PageAssembler()
{
    if (memory_)
        ::munmap(memory_, mapped_);
}

void PageAssembler::makeRoom(qint32 rows)
{
    if (rows <= page_.height())
        return;
    // Held to twice what came. Growing moves the mapping's page tables, never its bytes, so a page
    // costs what it would cost in one piece. Huge pages are not asked for: where the system compacts
    // memory to find them, one fault can take milliseconds, and a scan then took a third longer.
    const qint32 room = std::min(height_, std::max({rows, 2 * page_.height(), kFirstRows}));
    const size_t size = size_t(pageStride(samples_, width_)) * size_t(room);
    void* grown = memory_ ? ::mremap(memory_, mapped_, size, MREMAP_MAYMOVE)
                          : ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED)
        throw Error(QString("Minnet räcker inte till en sida på %1 x %2 bildpunkter").arg(width_).arg(room));
    memory_ = grown;
    mapped_ = size;
    page_ = QImage(static_cast<uchar*>(memory_), width_, room, pageStride(samples_, width_),
                   pageFormat(samples_));
}

void PageAssembler::finish()
{
    if (rows_ == 0 || width_ == 0) {
        page_ = QImage();
        return;
    }
    // A scanner may end a page early; the page then shows only the rows that came.
    page_ = mappedPage(memory_, mapped_, width_, rows_, samples_);
    memory_ = nullptr;
    if (dotsX_ > 0 && dotsY_ > 0) {
        page_.setDotsPerMeterX(dotsX_);
        page_.setDotsPerMeterY(dotsY_);
    }
}

bool PageAssembler::take(MessageReader& message)
{
    switch (message.kind()) {
    case Kind::Page:
        if (started_)
            break;
        page_ = readPage(message);
        return true;
    case Kind::PageStart: {
        if (started_)
            break;
        samples_ = message.byte();
        width_ = message.integer();
        height_ = message.integer();
        rowBytes_ = message.integer();
        dotsX_ = message.integer();
        dotsY_ = message.integer();
        message.end();
        checkPageSize(samples_, width_, height_, rowBytes_, false);
        started_ = true;
        if (listener_)
            listener_->pageStarted(QSize(width_, height_), pageFormat(samples_));
        return false;
    }
    case Kind::Rows: {
        if (!started_)
            break;
        const QByteArrayView bytes = message.rest();
        const qint64 rows = bytes.size() / rowBytes_;
        if (rows * rowBytes_ != bytes.size() || rows_ + rows > height_)
            throw ProtocolError(
                QString("%1 bytes of rows do not fit a page of %2 rows of %3 bytes, with %4 there")
                    .arg(bytes.size())
                    .arg(height_)
                    .arg(rowBytes_)
                    .arg(rows_));
        makeRoom(rows_ + qint32(rows));
        convertRows(bytes, samples_, rowBytes_, page_, rows_);
        if (listener_)
            listener_->rowsArrived(page_, rows_, int(rows));
        rows_ += int(rows);
        return false;
    }
    case Kind::PageEnd:
        if (!started_)
            break;
        message.end();
        finish();
        return true;
    default:
        break;
    }
    throw ProtocolError(QString("A scan's message of kind %1 came out of turn").arg(int(message.kind())));
}

} // namespace orvand::device
