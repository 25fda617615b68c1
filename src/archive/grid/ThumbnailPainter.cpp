/*
 * Splits a cell into a top label, a picture area and a bottom label, and paints each of them. The
 * layout and the drawing of the bottom label both go by bottomLines, so the height reserved below
 * the picture matches the lines drawn there. paintThumbnail fills the card first, because the
 * labels and the picture are painted over it, and wraps its changes to the painter in save and
 * restore. The picture area can also be painted alone, without the card or the labels.
 */
#include "archive/grid/ThumbnailPainter.h"

#include "core/util/Texts.h"
#include "imaging/files/ImageUtilities.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace orvand {
namespace {

constexpr int kLine = 16;
constexpr int kInset = 3;
constexpr int kMarkerWidth = 3;
constexpr int kLabelPixels = 11;

constexpr QColor kCard(0x3a, 0x3f, 0x47);
constexpr QColor kHoveredCard(0x4a, 0x50, 0x5a);
constexpr QColor kNewCard(0x8e, 0x1b, 0x1b);
constexpr QColor kSelectedCard(0x1f, 0x6f, 0xc4);
constexpr QColor kSelectedOutline(0xbf, 0xdf, 0xff);
constexpr QColor kWell(0x15, 0x17, 0x1a);
constexpr QColor kText(0xe9, 0xec, 0xef);

QColor markerColor(Marker marker)
{
    switch (marker) {
    case Marker::New:
        return {255, 0, 0};
    case Marker::NewVideo:
        return {255, 202, 230};
    case Marker::Analysed:
        return {0, 255, 0};
    case Marker::Prognosis:
        return {255, 255, 0};
    case Marker::None:
        break;
    }
    return {};
}

// An invalid colour means no frame. A marker outranks the kind, so a marked video has the marker's
// colour and not the one of other videos.
QColor frameColor(const Thumbnail& item)
{
    if (item.marker != Marker::None)
        return markerColor(item.marker);
    if (item.kind == ThumbnailKind::Video)
        return {202, 255, 255};
    // Its label has the source's colour, which leaves too little of the card to show that it is selected.
    return item.selected && item.captionColor.isValid() ? kSelectedCard : QColor();
}

// Selection outranks red, and red outranks hovering, so a red card looks the same with the mouse
// over it.
QColor cardColor(const Thumbnail& item, bool hovered)
{
    if (item.selected)
        return kSelectedCard;
    if (item.isRed())
        return kNewCard;
    return hovered ? kHoveredCard : kCard;
}

// The number of strings sets the height of the bottom label, so an empty string still takes up a
// line.
QStringList bottomLines(const Thumbnail& item)
{
    static const QRegularExpression lineBreak("[\r\n]");
    switch (item.kind) {
    case ThumbnailKind::Dicom:
        // Skipping empty parts keeps a CR LF pair from counting as a line of its own: A, CR, LF,
        // B, LF, C gives the lines A and B. Blank text gives no lines at all.
        return item.Patientinfo.trimmed().split(lineBreak, Qt::SkipEmptyParts).mid(0, 2);
    case ThumbnailKind::Report:
        return {{}, {}, item.FileDate}; // Text2 is wrapped over the two empty lines.
    case ThumbnailKind::Import:
        return {item.Text};
    default:
        return {item.FileDate};
    }
}

// Draws one line, centred vertically, with two pixels kept free at each side. Only
// Qt::AlignHCenter moves the text; with any other alignment it starts at the left.
void drawLine(QPainter& painter, const QRect& area, const QString& text, Qt::Alignment alignment,
              Qt::TextElideMode elide = Qt::ElideRight)
{
    // The full text layout is slow, and most labels are short enough not to need eliding.
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect room = area.adjusted(2, 0, -2, 0);
    const int width = metrics.horizontalAdvance(text);
    // A room of 100 and a text of 60 give an indent of 20. For a text wider than the room the
    // maximum keeps the indent at 0.
    const int indent = alignment == Qt::AlignHCenter ? std::max(0, room.width() - width) / 2 : 0;
    // Given a point, drawText takes it as the baseline, hence the ascent on top of the centred
    // line's upper edge.
    painter.drawText(room.left() + indent,
                     room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent(),
                     width <= room.width() ? text : metrics.elidedText(text, elide, room.width()));
}

void drawTopLabel(QPainter& painter, const QRect& area, const Thumbnail& item)
{
    const bool tinted = item.captionColor.isValid();
    if (tinted)
        painter.fillRect(area.adjusted(0, 1, 0, -1), item.captionColor);
    painter.setPen(tinted ? ContrastColor(item.captionColor) : kText);
    // A file's name is told apart by its end, a caption by its beginning.
    drawLine(painter, area, item.topLabel(), Qt::AlignLeft,
             item.caption.isEmpty() ? Qt::ElideMiddle : Qt::ElideRight);
}

void drawCheckBox(QPainter& painter, const QRect& area, const Thumbnail& item)
{
    QStyleOptionButton box;
    box.palette = QApplication::palette();
    // The indicator is 13 pixels square. Its text starts 19 pixels in, plus the margin of
    // drawLine, and so stays clear of it.
    box.rect = QRect(area.left() + 3, area.top() + 2, kLine - 3, kLine - 3);
    box.state = QStyle::State_Enabled | (item.Checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    painter.setPen(kText);
    drawLine(painter, area.adjusted(kLine + 3, 0, 0, 0), item.Text, Qt::AlignLeft);
}

void drawBottomLabel(QPainter& painter, const QRect& area, const Thumbnail& item)
{
    if (item.kind == ThumbnailKind::Import)
        return drawCheckBox(painter, area, item);
    painter.setPen(kText);
    // Text2 gets the upper 32 of the 48 pixels that three lines take. The loop then passes over
    // two empty strings and puts the date into the last 16.
    if (item.kind == ThumbnailKind::Report)
        painter.drawText(area.adjusted(0, 0, 0, -kLine), Qt::AlignCenter | Qt::TextWordWrap,
                         withLineFeeds(item.Text2));
    QRect line(area.left(), area.top(), area.width(), kLine);
    for (const QString& text : bottomLines(item)) {
        drawLine(painter, line, text, Qt::AlignHCenter);
        line.translate(0, kLine);
    }
}

void drawPlaySign(QPainter& painter, const QRect& area)
{
    // With a radius of 10 the disc keeps about two pixels clear of the right and lower edges.
    const QPointF centre = area.bottomRight() - QPointF(12, 12);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawEllipse(centre, 10, 10);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF{centre + QPointF(-3, -5), centre + QPointF(-3, 5), centre + QPointF(5, 0)});
    painter.restore();
}

} // namespace

ThumbnailLayout thumbnailLayout(const Thumbnail& item, const QRect& cell)
{
    const QRect inner = cell.adjusted(kInset, 1, -kInset, -1);
    // bottomLines would also give one line for a file; this merely avoids building the list.
    const int lines = item.kind == ThumbnailKind::File ? 1 : int(bottomLines(item).size());
    // Without bottom lines two pixels of card remain under the picture. A report in a cell 100
    // high has 98 inside: 16 go to the top label and 48 to the bottom one, which leaves 34 for the
    // picture.
    const int below = std::max(kInset - 1, kLine * lines);
    return {.topLabel = {inner.left(), inner.top(), inner.width(), kLine},
            .picture = inner.adjusted(0, kLine, 0, -below),
            .bottomLabel = {inner.left(), inner.bottom() + 1 - below, inner.width(), below}};
}

void paintFitted(QPainter& painter, const QRect& area, const QImage& picture)
{
    if (picture.isNull())
        return;
    // A very flat picture can scale down to no height: 10000 by 10 in a width of 100 gives 0,
    // which is raised to 1 so that there is still something to draw.
    const QSize size = picture.size().scaled(area.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    const QPoint corner =
        area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    // Smoothing matters only when the size changes. The hint stays set on the painter afterwards;
    // paintThumbnail takes it back with restore, a direct caller has to do so itself.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != picture.size());
    painter.drawImage(QRect(corner, size), picture);
}

void paintThumbnailPicture(QPainter& painter, QRect area, const Thumbnail& item, const QImage& picture)
{
    if (const QColor frame = frameColor(item); frame.isValid()) {
        // Fills the whole area; the well then covers all but a border of three pixels.
        painter.fillRect(area, frame);
        area.adjust(kMarkerWidth, kMarkerWidth, -kMarkerWidth, -kMarkerWidth);
    }
    painter.fillRect(area, kWell);
    paintFitted(painter, area, picture);
    // Comes last, or the picture would cover it. It also appears while the picture is still null.
    if (item.kind == ThumbnailKind::Video)
        drawPlaySign(painter, area);
}

void paintThumbnail(QPainter& painter, const QRect& cell, const Thumbnail& item, const QImage& picture,
                    bool hovered)
{
    const ThumbnailLayout layout = thumbnailLayout(item, cell);
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kLabelPixels);
    // Shaping costs more than all the rest of a cell. Scripts that need it still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);

    // For a selected item this is the outline colour, of which the next fill leaves a border of
    // one pixel.
    painter.fillRect(cell, item.selected ? kSelectedOutline : cardColor(item, hovered));
    if (item.selected)
        painter.fillRect(cell.adjusted(1, 1, -1, -1), kSelectedCard);

    drawTopLabel(painter, layout.topLabel, item);
    drawBottomLabel(painter, layout.bottomLabel, item);
    paintThumbnailPicture(painter, layout.picture, item, picture);
    painter.restore();
}

} // namespace orvand
