/*
 * Drives scanners through SANE: finds and opens them, reads and sets their options, and scans
 * pages into a PageSink. list() and open() load the library on first use; most other methods take
 * a number that open() gave out. scan() reads frame after frame: a single pass of 8-bit grey or
 * colour is passed on row by row, and other pages are gathered in a ScanPage and handed over
 * whole. Bad statuses become DeviceError in check(), which is also how a cancel leaves the reading
 * loops. A driver that does not return from a cancel sets stuck_, and from then on no handle is
 * closed.
 */
#include "SaneScanners.h"

#include "platform/Rounding.h"
#include "platform/devices/DeviceProtocol.h"

#include <QScopeGuard>

#include <cstring>
#include <execinfo.h>
#include <future>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <thread>

namespace orvand {

namespace {

// 1 GiB. A frame may come without a known length, so something has to bound the memory it takes.
constexpr qsizetype kLargestFrame = qsizetype(1) << 30;
/// Well within the program's patience for a cancel.
constexpr auto kCancelPatience = std::chrono::seconds(3);

// Throws for anything but SANE_STATUS_GOOD. A status outside the table gets the fault that the
// caller names: open() passes Offline, so an invalid address counts as an unreachable scanner.
void check(SANE_Status status, DeviceFault otherwise = DeviceFault::Other)
{
    static const QHash<int, DeviceFault> faults{
        {SANE_STATUS_CANCELLED, DeviceFault::Cancelled}, {SANE_STATUS_DEVICE_BUSY, DeviceFault::Busy},
        {SANE_STATUS_IO_ERROR, DeviceFault::Offline},    {SANE_STATUS_JAMMED, DeviceFault::Jammed},
        {SANE_STATUS_NO_DOCS, DeviceFault::NoDocuments}, {SANE_STATUS_COVER_OPEN, DeviceFault::CoverOpen}};
    if (status != SANE_STATUS_GOOD)
        throw DeviceError(faults.value(status, otherwise), sane_strstatus(status));
}

/// 0 when there is no such option or it is inactive.
int indexOf(SANE_Handle handle, const QString& name)
{
    // Option 0 only holds the number of options, so the search starts at 1 and 0 is free to mean
    // "not found". The first missing descriptor ends the list.
    for (int index = 1; const auto* option = sane_get_option_descriptor(handle, index); ++index) {
        if (option->type != SANE_TYPE_GROUP && SANE_OPTION_IS_ACTIVE(option->cap) && name == option->name)
            return index;
    }
    return 0;
}

// True for a string of any size and for a switch, whole number or fixed-point number of exactly
// one word. Arrays such as gamma tables, buttons and groups are left out, as a QVariant of one
// value cannot hold them.
bool holdsOneValue(const SANE_Option_Descriptor& option)
{
    return option.type == SANE_TYPE_STRING ||
           (option.type < SANE_TYPE_STRING && option.size == sizeof(SANE_Word));
}

double numberOf(const SANE_Option_Descriptor& option, SANE_Word word)
{
    // Fixed-point words carry 16 bits of fraction: 19660800 / 65536 is 300.0.
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

QVariant valueAt(SANE_Handle handle, int index)
{
    const SANE_Option_Descriptor& option = *sane_get_option_descriptor(handle, index);
    if (!holdsOneValue(option))
        return {};
    // The division rounds down, so one word is added: a string of 5 bytes gets 2 words, which are
    // 8 bytes. Words rather than bytes keep the buffer aligned for numbers too.
    std::vector<SANE_Word> buffer(option.size / sizeof(SANE_Word) + 1);
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    if (option.type == SANE_TYPE_STRING)
        return QString::fromUtf8(reinterpret_cast<const char*>(buffer.data()));
    return option.type == SANE_TYPE_BOOL ? QVariant(buffer[0] != 0) : QVariant(numberOf(option, buffer[0]));
}

// A missing, inactive or unreadable option gives an invalid QVariant, which callers turn into 0 or
// false.
QVariant valueOf(SANE_Handle handle, const QString& name)
{
    const int index = indexOf(handle, name);
    return index > 0 ? valueAt(handle, index) : QVariant();
}

ScannerOption describe(const SANE_Option_Descriptor& option)
{
    using Kind = ScannerOption::Kind;
    // In the order of SANE_Unit, whose value is the index: 4 is "dpi". A unit beyond the list
    // becomes an empty text.
    static const QStringList units{"", "px", "bit", "mm", "dpi", "%", "µs"};
    ScannerOption result;
    result.name = option.name;
    result.title = option.title;
    result.description = option.desc;
    result.unit = units.value(option.unit);
    result.whole = option.type != SANE_TYPE_FIXED;
    if (option.constraint_type == SANE_CONSTRAINT_RANGE) {
        result.minimum = numberOf(option, option.constraint.range->min);
        result.maximum = numberOf(option, option.constraint.range->max);
    } else if (option.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // The first word is the count, so the list 3, 75, 150, 300 gives the choices 75, 150 and
        // 300.
        for (int i = 1; i <= option.constraint.word_list[0]; ++i)
            result.choices.append(numberOf(option, option.constraint.word_list[i]));
    } else if (option.constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const auto* text = option.constraint.string_list; *text; ++text)
            result.choices.append(QString::fromUtf8(*text));
    }
    // The order matters: a string or number with a list of values is a Choice, and only one
    // without becomes Text or Number.
    result.kind = option.type == SANE_TYPE_BOOL     ? Kind::Switch
                  : !result.choices.isEmpty()       ? Kind::Choice
                  : option.type == SANE_TYPE_STRING ? Kind::Text
                                                    : Kind::Number;
    return result;
}

int samplesPerPixel(const SANE_Parameters& frame)
{
    // A frame that carries one colour of three has one sample per pixel, like grey.
    return frame.format == SANE_FRAME_RGB ? 3 : 1;
}

ScanFormat formatOf(const SANE_Parameters& frame)
{
    // The last value is bits per pixel: 8-bit colour gives 8 * 3 = 24.
    return {frame.pixels_per_line, frame.lines, frame.depth * samplesPerPixel(frame)};
}

/// Reads a frame to its end, handing on each piece as it comes.
void readPieces(SANE_Handle handle, const SANE_Parameters& frame, qint64& received,
                const std::function<bool(qint64)>& cancelled, const std::function<void(QByteArrayView)>& take)
{
    // The upper limit keeps a cancellation from waiting long for one read.
    std::vector<SANE_Byte> buffer(transferBufferSize(formatOf(frame), 4096, 256 * 1024));
    for (;;) {
        SANE_Int length = 0;
        // The question comes before each read, so a cancel takes effect between two pieces. It
        // becomes a status here and leaves through check() like a driver's own error. The count
        // runs on over all frames of a page.
        const SANE_Status status = cancelled(received)
                                       ? SANE_STATUS_CANCELLED
                                       : sane_read(handle, buffer.data(), int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            return;
        check(status);
        received += length;
        take({reinterpret_cast<const char*>(buffer.data()), length});
    }
}

QByteArray readFrame(SANE_Handle handle, const SANE_Parameters& frame, qint64& received,
                     const std::function<bool(qint64)>& cancelled)
{
    QByteArray bytes;
    // The number of lines is -1 when the scanner does not know the length beforehand. The size is
    // only a hint, so it is capped and the buffer may still grow.
    if (frame.lines > 0 && frame.bytes_per_line > 0)
        bytes.reserve(std::min<qint64>(qint64(frame.lines) * frame.bytes_per_line, kLargestFrame));
    readPieces(handle, frame, received, cancelled, [&](QByteArrayView piece) {
        // Asked before appending, so the frame can pass the limit by one piece at most. The
        // exception ends readPieces() too.
        check(bytes.size() > kLargestFrame ? SANE_STATUS_NO_MEM : SANE_STATUS_GOOD);
        bytes.append(piece);
    });
    return bytes;
}

bool streams(const SANE_Parameters& frame)
{
    // Rows can be sent on only if their number and size are known beforehand and no later frame
    // adds to them. A page of unknown length therefore goes the other way, through addFrame().
    return frame.last_frame && frame.depth == 8 &&
           (frame.format == SANE_FRAME_GRAY || frame.format == SANE_FRAME_RGB) && frame.lines > 0 &&
           frame.pixels_per_line > 0 &&
           frame.bytes_per_line >= frame.pixels_per_line * samplesPerPixel(frame);
}

/// Passes whole rows on as they come; rows beyond those announced are left out.
void streamFrame(SANE_Handle handle, const SANE_Parameters& frame, qint64& received,
                 const std::function<bool(qint64)>& cancelled, PageSink& sink)
{
    QByteArray pending;
    qint64 sent = 0;
    readPieces(handle, frame, received, cancelled, [&](QByteArrayView piece) {
        pending.append(piece);
        // Pieces end anywhere within a row. With 2480 bytes per line, a piece of 6000 bytes gives
        // 2 whole rows, and the other 1040 bytes wait for the next piece.
        const qint64 rows = pending.size() / frame.bytes_per_line;
        if (const qint64 wanted = std::min<qint64>(rows, frame.lines - sent); wanted > 0) {
            sink.rows({pending.constData(), wanted * frame.bytes_per_line});
            sent += wanted;
        }
        // Surplus rows are removed as well, though they were not sent, or they would pile up until
        // the frame ends.
        pending.remove(0, rows * frame.bytes_per_line);
    });
}

// Gives one sample as 8 bits, whatever the frame's depth. The index counts samples along the row,
// so in colour green of pixel 9 is 3 * 9 + 1 = 28.
uchar sampleAt(const uchar* row, qsizetype index, const SANE_Parameters& frame)
{
    if (frame.depth == 8)
        return row[index];
    if (frame.depth == 16) {
        quint16 wide = 0;
        // Samples of 16 bits come in the machine's byte order. Copying avoids a misaligned read,
        // and the upper byte is kept: 0x1234 becomes 0x12.
        std::memcpy(&wide, row + 2 * index, sizeof wide);
        return uchar(wide >> 8);
    }
    // One-bit samples alternate between the colours by whole bytes, and a set bit is black only in grey.
    const int samples = samplesPerPixel(frame);
    // For index 28 in colour, x is 9 and the byte is 9 / 8 * 3 + 28 % 3 = 4, with the mask 0x80 >>
    // 1 = 0x40.
    const qsizetype x = index / samples;
    const bool set = row[x / 8 * samples + index % samples] & (0x80 >> x % 8);
    return set == (frame.format == SANE_FRAME_GRAY) ? 0 : 255;
}

/// A scanner with three passes delivers one colour per frame.
void addFrame(device::ScanPage& page, const QByteArray& bytes, const SANE_Parameters& frame)
{
    const int samples = samplesPerPixel(frame);
    // The least a row can take, with each colour filled up to whole bytes: 10 pixels of one bit in
    // colour need (10 + 7) / 8 * 3 = 6 bytes. A driver may pad its lines beyond that but not fall
    // short, as the loops below would read past the row.
    const qint64 rowBytes = (qint64(frame.pixels_per_line) * frame.depth + 7) / 8 * samples;
    const bool knownDepth = frame.depth == 1 || frame.depth == 8 || frame.depth == 16;
    if (!knownDepth || frame.format > SANE_FRAME_BLUE || rowBytes <= 0 || frame.bytes_per_line < rowBytes)
        check(SANE_STATUS_UNSUPPORTED);
    const int width = frame.pixels_per_line;
    // Counted from the bytes that came, not from the announced lines, so an unknown length works
    // and an incomplete last row is dropped.
    const int height = int(bytes.size() / frame.bytes_per_line);
    const bool empty = height == 0;
    // Grey in one pass stays grey, which is a third of the bytes to carry.
    const bool grey =
        page.isNull() && frame.format == SANE_FRAME_GRAY && frame.depth == 8 && frame.last_frame;
    if (page.isNull() && !empty) {
        // One too large for a message, less its header, is refused before it is made.
        if (device::alignedRowBytes(grey ? 1 : 3, width) * height > qint64(device::kLargestMessage) - 64)
            check(SANE_STATUS_NO_MEM);
        page = device::ScanPage::blank(grey ? 1 : 3, width, height);
    }
    // Later frames write into the page that the first one made, so their size has to match it
    // exactly. An empty frame is let through, as it writes nothing.
    if ((page.width != width || page.height != height) && !empty)
        check(SANE_STATUS_NO_MEM);

    // A frame of one colour fills only its own channel, red 0, green 1, blue 2, and leaves those
    // of earlier frames alone. Grey fills all three with the same sample.
    const int first = frame.format >= SANE_FRAME_RED ? frame.format - SANE_FRAME_RED : 0;
    const int last = frame.format >= SANE_FRAME_RED ? first : 2;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(bytes.data()) + qsizetype(y) * frame.bytes_per_line;
        uchar* out = page.row(y);
        if (grey) {
            std::memcpy(out, row, size_t(width));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            for (int colour = first; colour <= last; ++colour)
                out[3 * x + colour] = sampleAt(row, samples == 3 ? 3 * x + colour : x, frame);
        }
    }
}

} // namespace

SaneScanners::~SaneScanners()
{
    // A stuck driver would hold these for ever; the process ends without them.
    if (stuck_)
        return;
    // The handles go first, since sane_exit() ends their validity.
    for (const auto& [number, handle] : open_)
        sane_close(handle);
    if (loaded_)
        sane_exit();
}

void SaneScanners::cancel(void* handle)
{
    // SANE's own test driver cancels its reader thread at any instant, and one that is hit while it
    // allocates never ends, so that the cancel waits for it for ever. The answer must not wait too.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> cancelled = done->get_future();
    // The thread may outlive this call and even this object, so it gets the handle and its share
    // of the promise by value and does not touch any member.
    std::thread([handle, done] {
        sane_cancel(handle);
        done->set_value();
    }).detach();
    if (cancelled.wait_for(kCancelPatience) != std::future_status::ready)
        stuck_ = true;
}

void SaneScanners::load()
{
    // The flag is set before the work, so later calls return here and the library is initialised
    // once.
    if (std::exchange(loaded_, true))
        return;
    // Drivers cancel their reader threads at any instant. One that is hit while the C library
    // loads its unwinder keeps the loader's lock for ever, so have it loaded beforehand.
    void* frame = nullptr;
    backtrace(&frame, 1);
    sane_init(nullptr, nullptr);
}

// Turns the program's number into SANE's handle. A number that was closed or never given out
// throws, so a stale one does not reach the driver.
void* SaneScanners::handle(quint32 scanner) const
{
    const auto found = open_.find(scanner);
    if (found == open_.end())
        throw DeviceError(DeviceFault::Other, QString("No scanner is open as %1").arg(scanner));
    return found->second;
}

QList<ScannerInfo> SaneScanners::list(bool searchAnew)
{
    load();
    // With a scanner open even a new search gets the last result, so that the drivers are not
    // searched while one is in use. The first call always searches.
    if (lastSearch_ && (!searchAnew || !open_.empty()))
        return *lastSearch_;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for scanners on the network too, not only for local ones.
    check(sane_get_devices(&devices, SANE_FALSE));
    QList<ScannerInfo> found;
    QHash<QString, int> seen;
    for (; *devices; ++devices) {
        const SANE_Device& device = **devices;
        QString name = (QString(device.vendor) + ' ' + device.model).trimmed();
        // Two scanners of the same make and model get different names: the second ends in " #2",
        // while the first stays as it is.
        if (const int count = ++seen[name]; count > 1)
            name += QString(" #%1").arg(count);
        found.append({device.name, name, device.vendor, device.model, device.type});
    }
    // Kept only after a complete search, so one that throws leaves the previous list in place.
    lastSearch_ = found;
    return found;
}

quint32 SaneScanners::open(const QString& address)
{
    load();
    SANE_Handle opened = nullptr;
    // An empty address would open whichever scanner comes first.
    check(address.isEmpty() ? SANE_STATUS_INVAL : sane_open(address.toUtf8(), &opened), DeviceFault::Offline);
    // Reached only when the scanner is open, so a failure uses up no number. Numbers count up from
    // the last, and a closed one is not given out again for the next scanner.
    open_[++lastNumber_] = opened;
    return lastNumber_;
}

void SaneScanners::close(quint32 scanner)
{
    SANE_Handle open = handle(scanner);
    // scan() leaves the batch open after a whole page, so it is ended here before the handle is
    // closed.
    cancel(open);
    // A stuck driver still works on the handle in its thread, and closing it could wait for ever.
    // The number is forgotten in either case.
    if (!stuck_)
        sane_close(open);
    open_.erase(scanner);
}

bool SaneScanners::isScanButtonDown(const QString& address)
{
    // Opening the scanner for this question could disturb one that is already in use, so the
    // button counts as up meanwhile.
    if (!open_.empty())
        return false;
    const quint32 scanner = open(address);
    // Closes the scanner also when reading the value throws; left open, it would make every later
    // question return false.
    const auto closing = qScopeGuard([&] { close(scanner); });
    return value(scanner, SANE_NAME_SCAN).toBool();
}

QVariant SaneScanners::value(quint32 scanner, const QString& name)
{
    return valueOf(handle(scanner), name);
}

QList<ScannerOption> SaneScanners::options(quint32 scanner)
{
    SANE_Handle open = handle(scanner);
    QList<ScannerOption> found;
    QString group;
    // A group is an entry of its own ahead of its members, so its title is remembered for the
    // options that follow. It holds no value and is itself passed over just below.
    for (int index = 1; const auto* option = sane_get_option_descriptor(open, index); ++index) {
        if (option->type == SANE_TYPE_GROUP)
            group = option->title;
        if (!holdsOneValue(*option) || !SANE_OPTION_IS_ACTIVE(option->cap) ||
            !SANE_OPTION_IS_SETTABLE(option->cap))
            continue;
        found.append(describe(*option));
        found.last().group = group;
        found.last().value = valueAt(open, index);
    }
    return found;
}

bool SaneScanners::set(quint32 scanner, const QString& name, const QVariant& value)
{
    SANE_Handle open = handle(scanner);
    const int index = indexOf(open, name);
    // No descriptor is fetched for index 0, which stands for a missing or inactive option and not
    // for the option count.
    const SANE_Option_Descriptor* option = index > 0 ? sane_get_option_descriptor(open, index) : nullptr;
    if (!option || !holdsOneValue(*option))
        return false;
    std::vector<SANE_Word> buffer(option->size / sizeof(SANE_Word) + 1);
    // Cuts a text that is too long and always ends it with a zero byte within the option's size.
    // Numbers become words: 0.5 in a fixed-point option is 0.5 * 65536 = 32768, and a switch that
    // is on becomes 1.
    if (option->type == SANE_TYPE_STRING)
        qstrncpy(reinterpret_cast<char*>(buffer.data()), value.toString().toUtf8(), option->size);
    else
        buffer[0] = roundHalfEven(value.toDouble() * (option->type == SANE_TYPE_FIXED ? SANE_FIX(1) : 1));
    // A refusal is an answer and not a failure. The driver may also round what it accepts, which
    // is not reported here, so only value() tells what is in force.
    return sane_control_option(open, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) ==
           SANE_STATUS_GOOD;
}

ScanFormat SaneScanners::format(quint32 scanner)
{
    SANE_Handle open = handle(scanner);
    SANE_Parameters frame{};
    // Before a scan starts these are the driver's estimate for the present options, and they
    // change with them.
    check(sane_get_parameters(open, &frame));
    ScanFormat result = formatOf(frame);
    result.dpi = valueOf(open, SANE_NAME_SCAN_RESOLUTION).toDouble();
    return result;
}

void SaneScanners::scan(quint32 scanner, const std::function<bool(qint64)>& cancelled, PageSink& sink)
{
    SANE_Handle open = handle(scanner);
    const double dpi = valueOf(open, SANE_NAME_SCAN_RESOLUTION).toDouble();
    const double dpiDown = valueOf(open, SANE_NAME_SCAN_Y_RESOLUTION).toDouble();
    // Dots per metre: 300 dpi gives 300 / 0.0254 = 11811. A scanner with only one resolution uses
    // it in both directions, and 0 means unknown.
    const int dotsX = dpi > 0 ? roundHalfEven(dpi / 0.0254) : 0;
    const int dotsY = dpi > 0 ? roundHalfEven((dpiDown > 0 ? dpiDown : dpi) / 0.0254) : 0;
    // After a whole page the batch stays open, or a feeder would throw out the rest.
    auto abort = qScopeGuard([this, open] { cancel(open); });
    device::ScanPage page;
    qint64 received = 0;
    for (SANE_Parameters frame{}; !frame.last_frame;) {
        // Each frame needs its own start, and a cancel that came between two frames is noticed
        // before the next pass begins.
        check(cancelled(received) ? SANE_STATUS_CANCELLED : sane_start(open));
        check(sane_get_parameters(open, &frame));
        // Once an earlier frame is in the page, the last one has to join it there, even if it
        // could be streamed by itself.
        if (page.isNull() && streams(frame)) {
            sink.begin(samplesPerPixel(frame), frame.pixels_per_line, frame.lines, frame.bytes_per_line,
                       dotsX, dotsY);
            streamFrame(open, frame, received, cancelled, sink);
            // Dismissed once the frame is read to its end, so a failure in sink.end() does not
            // cancel the batch.
            abort.dismiss();
            return sink.end();
        }
        addFrame(page, readFrame(open, frame, received, cancelled), frame);
    }
    abort.dismiss();
    // An empty scan leaves the page null, and it is handed on as such without a resolution.
    if (dotsX > 0 && !page.isNull()) {
        page.dotsX = dotsX;
        page.dotsY = dotsY;
    }
    sink.whole(page);
}

} // namespace orvand
