/*
 * Draws one page in pixels of the given sheet: the header centred at the top, then the pictures
 * row by row in a grid, each with its caption over it. Lengths derive from the sheet's size and
 * the fonts from its resolution, so the proportions hold at different resolutions. Text is
 * measured with the painter's current font, so chooseFont must run before each measurement or
 * label. The painter's pen and font are left changed.
 */
#include "imaging/pages/PicturePage.h"

#include "core/translation/Translation.h"
#include "imaging/pixels/Geometry.h"
#include "platform/Rounding.h"

#include <QPainter>

namespace orvand {
namespace {

constexpr int kHeaderPoints = 14;
constexpr int kCaptionPoints = 12;

/// Columns and rows, by the number of pictures less one.
constexpr QSize kGrids[] = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {2, 3}, {2, 4}, {2, 4}};

/// Smaller than `points` where the text would otherwise be wider than `room`, as on photo paper.
void chooseFont(QPainter& painter, double pixelsPerPoint, int points, const QString& text, int room)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(1, roundHalfEven(points * pixelsPerPoint)));
    painter.setFont(font);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    if (width > room && room > 0) {
        // Scaled down by room / width and truncated: 58 pixels for a text 1200 wide in a room of
        // 800 become 38. The product is taken in 64 bits against overflow.
        font.setPixelSize(std::max(1, int(qint64(font.pixelSize()) * room / width)));
        painter.setFont(font);
    }
}

/// On a strip of paper, so that it can be read over a picture.
void drawLabel(QPainter& painter, QPoint topLeft, const QString& text, const QColor& paper)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())), paper);
    // drawText takes the baseline, so the ascent is added to keep the text inside the strip.
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

void printPicture(QPainter& painter, const QRect& cell, const QImage& picture)
{
    // The smaller ratio keeps the whole picture inside the cell. An 800 x 400 picture in a 400 x
    // 300 cell gets 0.5, so 400 x 200, moved down by 50.
    const double scale =
        std::min(double(cell.width()) / picture.width(), double(cell.height()) / picture.height());
    const QSize size(roundHalfEven(picture.width() * scale), roundHalfEven(picture.height() * scale));
    const QPoint offset(roundHalfEven((cell.width() - size.width()) / 2.0),
                        roundHalfEven((cell.height() - size.height()) / 2.0));
    if (!size.isEmpty())
        StretchDrawBitmap(painter, QRect(cell.topLeft() + offset, size), picture);
}

} // namespace

void PicturePage::paint(QPainter& painter, const Sheet& sheet) const
{
    const int width = sheet.size.width();
    const int height = sheet.size.height();
    const double pixelsPerPoint = sheet.dotsPerInch / 72;
    painter.setPen(sheet.ink);

    const int headerTop = roundHalfEven(height / 100.0);
    chooseFont(painter, pixelsPerPoint, kHeaderPoints, header, width);
    const int headerLeft = roundHalfEven((width - painter.fontMetrics().horizontalAdvance(header)) / 2.0);
    drawLabel(painter, {headerLeft, headerTop}, header, sheet.paper);

    // Uses the height of the header's font, so it must come before the captions change the font.
    const QPoint origin(roundHalfEven(width / 80.0), headerTop + painter.fontMetrics().height());
    // `cells` counts the marked pictures, so with four marked and three present the fourth cell of
    // the 2 x 2 grid stays blank. Values outside 1 to 8 use the nearest grid.
    const QSize grid = kGrids[std::clamp<int>(cells, 1, std::size(kGrids)) - 1];
    const bool single = cells == 1;
    const int margins = single ? 1 : 2;
    // A single picture has a margin only at the left and top. At a width of 1600 the margin is 20:
    // one column gets 1580, two get 780 each.
    const QSize cell(roundHalfEven(double(width - margins * origin.x()) / grid.width()),
                     roundHalfEven(double(height - margins * origin.y()) / grid.height()));

    for (int index = 0; index < int(pictures.size()); ++index) {
        // With two columns, index 3 gives column 1 and row 1.
        const QPoint corner =
            origin + QPoint(index % grid.width() * cell.width(), index / grid.width() * cell.height());
        printPicture(painter, QRect(corner, cell), pictures[index].pixels);
        const QString caption = TranslateText("Bilden tagen: ") + pictures[index].date;
        chooseFont(painter, pixelsPerPoint, kCaptionPoints, caption, cell.width());
        drawLabel(painter, single ? corner : corner + QPoint(2, 2), caption, sheet.paper);
    }
}

} // namespace orvand
