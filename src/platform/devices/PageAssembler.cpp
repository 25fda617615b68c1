#include "platform/devices/PageAssembler.h"

#include "platform/devices/ScannerMessages.h"

namespace orvand::device {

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
        const qint32 width = message.integer();
        const qint32 height = message.integer();
        rowBytes_ = message.integer();
        const qint32 dotsX = message.integer();
        const qint32 dotsY = message.integer();
        message.end();
        checkPageSize(samples_, width, height, rowBytes_, false);
        page_ = blankPage(width, height);
        if (dotsX > 0 && dotsY > 0) {
            page_.setDotsPerMeterX(dotsX);
            page_.setDotsPerMeterY(dotsY);
        }
        started_ = true;
        return false;
    }
    case Kind::Rows: {
        if (!started_)
            break;
        const QByteArrayView bytes = message.rest();
        const qint64 rows = bytes.size() / rowBytes_;
        if (rows * rowBytes_ != bytes.size() || rows_ + rows > page_.height())
            throw ProtocolError(
                QString("%1 bytes of rows do not fit a page of %2 rows of %3 bytes, with %4 there")
                    .arg(bytes.size())
                    .arg(page_.height())
                    .arg(rowBytes_)
                    .arg(rows_));
        convertRows(bytes, samples_, rowBytes_, page_, rows_);
        rows_ += int(rows);
        return false;
    }
    case Kind::PageEnd:
        if (!started_)
            break;
        message.end();
        // A scanner may end a page early.
        if (rows_ < page_.height())
            page_ = page_.copy(0, 0, page_.width(), rows_);
        return true;
    default:
        break;
    }
    throw ProtocolError(QString("A scan's message of kind %1 came out of turn").arg(int(message.kind())));
}

} // namespace orvand::device
