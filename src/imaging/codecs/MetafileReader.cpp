#include "imaging/codecs/MetafileReader.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/pixels/Rows.h"

#include <QMap>

#include <memory>
#include <mutex>

#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>

namespace orvand {

namespace {

constexpr char kFailure[] = "WMF loading error";
constexpr double kPixelsPerInch = 96;
constexpr unsigned kLongestSide = 8192;

constexpr int kSetWindowOrigin = 0x020B;
constexpr int kSetWindowExtent = 0x020C;
constexpr int kSetPixel = 0x041F;

/// The area that a metafile is drawn for, and the position in the file from which it holds.
struct Frame {
    QPoint origin;
    QPoint extent;
    qsizetype position = 0;
};

/// Walks to the closing record, because libwmf believes the sizes in a file.
Frame checkRecords(const QByteArray& bytes)
{
    ByteCursor in(bytes, kFailure);
    const auto point = [](ByteCursor& from) { return QPoint{qint16(from.word()), qint16(from.word())}; };
    Frame frame;
    if (bytes.startsWith("\xD7\xCD\xC6\x9A")) { // the header that places the drawing
        in.take(6);
        frame.extent = -point(in);
        frame.extent += point(in);
        in.take(8);
    }
    in.take(12);
    const qint64 largestRecord = in.integer();
    in.require(largestRecord >= 0 && largestRecord <= bytes.size());
    in.word();
    frame.position = bytes.size() - in.remaining();

    QMap<int, QPoint*> unset{{kSetWindowOrigin, &frame.origin}, {kSetWindowExtent, &frame.extent}};
    for (int function = -1; function != 0;) {
        const qint64 size = 2 * (qint64{in.integer()} - 3);
        function = in.word();
        const uchar* start = in.take(size);
        if (QPoint* value = unset.take(function)) {
            ByteCursor parameters({start, size}, kFailure);
            *value = point(parameters).transposed();
            frame.position = bytes.size() - in.remaining();
        }
    }
    return frame;
}

/// libwmf stretches whatever is drawn over the whole picture. A white dot in two corners of the
/// frame keeps the margins, and with them the proportions.
QByteArray withCornerDots(QByteArray bytes, const Frame& frame)
{
    if (frame.extent.isNull())
        return bytes;
    QByteArray dots;
    for (const QPoint corner : {frame.origin, frame.origin + frame.extent})
        appendAs<quint16>(dots, 7, 0, kSetPixel, 0xFFFF, 0x00FF, corner.y(), corner.x());
    return bytes.insert(frame.position, dots);
}

/// libwmf leaves the drawn picture to its caller, but exports no function that frees it.
void freeDrawing(void* drawing)
{
    auto* image = static_cast<gdImage*>(drawing);
    if (image->clip)
        std::free(image->clip->list);
    for (void* part : std::initializer_list<void*>{image->clip, image->_tpixels, image->tpixels,
                                                   image->polyInts, image->style, image})
        std::free(part);
}

void check(wmf_error_t result)
{
    if (result != wmf_E_None)
        throw EGraphicFormat(kFailure);
}

} // namespace

QImage decodeMetafile(const QByteArray& bytes)
{
    QByteArray copy = withCornerDots(bytes, checkRecords(bytes));
    // The library keeps its font cache in globals.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);

    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI* api = nullptr;
    const wmf_error_t created = wmf_api_create(
        &api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, &options);
    const std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> owner(api, wmf_api_destroy);
    check(created);

    wmf_gd_t& device = *WMF_GD_GetData(api);
    device.type = wmf_gd_image;
    check(wmf_mem_open(api, reinterpret_cast<uchar*>(copy.data()), copy.size()));
    check(wmf_scan(api, 0, &device.bbox));
    check(wmf_display_size(api, &device.width, &device.height, kPixelsPerInch, kPixelsPerInch));
    if (device.width == 0 || device.height == 0 || std::max(device.width, device.height) > kLongestSide)
        throw EGraphicFormat(kFailure);
    wmfD_Rect drawn = device.bbox;
    const wmf_error_t played = wmf_play(api, 0, &drawn);
    const std::unique_ptr<void, decltype(&freeDrawing)> drawing(device.gd_image, freeDrawing);
    check(played);

    const int* pixels = drawing ? wmf_gd_image_pixels(drawing.get()) : nullptr;
    if (!pixels)
        throw EGraphicFormat(kFailure);
    const QSize size(device.width, device.height);
    return buildRows(size, QImage::Format_RGB32, {}, [&](int y, QRgb* out) {
        const int* row = pixels + y * size.width();
        std::transform(row, row + size.width(), out, [](int pixel) { return pixel | 0xFF000000U; });
    });
}

} // namespace orvand
