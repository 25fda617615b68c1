#include "imaging/codecs/MetafileReader.h"

#include "imaging/codecs/ByteCursor.h"
#include "imaging/pixels/Rows.h"

#include <memory>
#include <mutex>

#include <libwmf/api.h>
#include <libwmf/gd.h>

namespace orvand {

namespace {

constexpr char kFailure[] = "WMF loading error";
constexpr double kPixelsPerInch = 96;
constexpr unsigned kLongestSide = 8192;

/// libwmf believes the sizes in a file, so the records are walked to the closing one first.
void checkRecords(const QByteArray& bytes)
{
    ByteCursor in(bytes, kFailure);
    if (bytes.startsWith("\xD7\xCD\xC6\x9A"))
        in.take(22); // the header that places the drawing
    in.take(12);
    const qint64 largestRecord = in.integer();
    in.require(largestRecord >= 0 && largestRecord <= bytes.size());
    in.word();
    for (int function = -1; function != 0;) {
        const qint64 words = in.integer();
        function = in.word();
        in.take(2 * (words - 3));
    }
}

void check(wmf_error_t result)
{
    if (result != wmf_E_None)
        throw EGraphicFormat(kFailure);
}

} // namespace

QImage decodeMetafile(const QByteArray& bytes)
{
    checkRecords(bytes);
    // The library keeps its font cache in globals.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);

    QByteArray copy = bytes;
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
    check(wmf_play(api, 0, &drawn));

    const int* pixels = device.gd_image ? wmf_gd_image_pixels(device.gd_image) : nullptr;
    if (!pixels)
        throw EGraphicFormat(kFailure);
    const QSize size(device.width, device.height);
    return buildRows(size, QImage::Format_RGB32, {}, [&](int y, QRgb* out) {
        const int* row = pixels + y * size.width();
        std::transform(row, row + size.width(), out, [](int pixel) { return pixel | 0xFF000000U; });
    });
}

} // namespace orvand
