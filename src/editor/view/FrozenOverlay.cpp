/*
 * Runs a drawing callback once on a transparent image and keeps the pixels that are not empty,
 * with their places. layOver() then blends those of the requested rows into a picture.
 */
#include "editor/view/FrozenOverlay.h"

#include "imaging/pixels/Rows.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace orvand {
namespace {

/// Each channel times `share` / 255, rounded; two channels are multiplied at a time.
QRgb dimmed(QRgb color, uint share)
{
    constexpr uint kEveryOther = 0x00FF00FF;
    const auto pair = [share](uint channels) {
        // Each channel has 16 bits of room, so the two cannot disturb each other. Channel 200 with
        // share 128: 25600 + 128 = 25728, plus 25728 >> 8 = 100 is 25828, and >> 8 gives 100.
        const uint product = (channels & kEveryOther) * share + 0x00800080;
        return (product + (product >> 8 & kEveryOther)) >> 8 & kEveryOther;
    };
    return pair(color) | pair(color >> 8) << 8;
}

} // namespace

FrozenOverlay::FrozenOverlay(const QWidget& widget, QSize size, const std::function<void(QPainter&)>& draw)
    : size_(size)
{
    constexpr double kInchesPerMetre = 1 / 0.0254;
    QImage drawing = newPicture(size.width(), size.height(), QImage::Format_ARGB32_Premultiplied);
    drawing.setDevicePixelRatio(widget.devicePixelRatioF());
    // Gives fonts sized in points the widget's scale: 96 dpi becomes 3780 dots per metre.
    drawing.setDotsPerMeterX(int(std::ceil(widget.logicalDpiX() * kInchesPerMetre)));
    drawing.setDotsPerMeterY(int(std::ceil(widget.logicalDpiY() * kInchesPerMetre)));
    drawing.fill(Qt::transparent);
    QPainter painter(&drawing);
    painter.setFont(widget.font());
    draw(painter);
    painter.end();

    // Row by row, because layOver() finds its rows by binary search on y.
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* row = pixelRow(drawing, y);
        for (int x = 0; x < size.width(); ++x)
            if (row[x] != 0)
                pixels_.push_back({{x, y}, row[x]});
    }
}

void FrozenOverlay::layOver(const PixelRows& rows, int first, int end) const
{
    const auto startOf = [this](int row) {
        return std::ranges::partition_point(pixels_,
                                            [row](const Pixel& pixel) { return pixel.place.y() < row; });
    };
    for (const auto& [place, color] : std::ranges::subrange(startOf(first), startOf(end))) {
        QRgb& under = rows[place.y()][place.x()];
        // The colour is premultiplied, so no channel exceeds its alpha and the sum stays within
        // 255. Alpha 255 replaces the pixel below.
        under = color + dimmed(under, 255 - qAlpha(color));
    }
}

} // namespace orvand
