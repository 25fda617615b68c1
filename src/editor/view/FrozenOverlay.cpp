#include "editor/view/FrozenOverlay.h"

#include "imaging/pixels/PixelTypes.h"

#include <QPainter>
#include <QWidget>

namespace orvand {
namespace {

constexpr int kTile = 32;

bool isBlank(const QImage& drawing, const QRect& tile)
{
    static const std::array<QRgb, kTile> blank{};
    for (int y = tile.top(); y <= tile.bottom(); ++y)
        if (!std::equal(blank.begin(), blank.begin() + tile.width(), pixelRow(drawing, y) + tile.left()))
            return false;
    return true;
}

} // namespace

FrozenOverlay::FrozenOverlay(const QWidget& widget, const std::function<void(QPainter&)>& draw)
    : drawing_(widget.size() * widget.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied)
{
    constexpr double kInchesPerMetre = 1 / 0.0254;
    drawing_.setDevicePixelRatio(widget.devicePixelRatioF());
    drawing_.setDotsPerMeterX(int(std::ceil(widget.logicalDpiX() * kInchesPerMetre)));
    drawing_.setDotsPerMeterY(int(std::ceil(widget.logicalDpiY() * kInchesPerMetre)));
    drawing_.fill(Qt::transparent);
    QPainter painter(&drawing_);
    painter.setFont(widget.font());
    draw(painter);
    painter.end();

    for (int y = 0; y < drawing_.height(); y += kTile) {
        for (int x = 0; x < drawing_.width(); x += kTile) {
            const QRect tile = QRect(x, y, kTile, kTile) & drawing_.rect();
            if (isBlank(drawing_, tile))
                continue;
            if (!strips_.empty() && strips_.back().topRight() + QPoint(1, 0) == tile.topLeft())
                strips_.back() |= tile;
            else
                strips_.push_back(tile);
        }
    }
}

void FrozenOverlay::paint(QPainter& painter) const
{
    for (const QRect& strip : strips_)
        painter.drawImage(QPointF(strip.topLeft()) / drawing_.devicePixelRatio(), drawing_, strip);
}

} // namespace orvand
