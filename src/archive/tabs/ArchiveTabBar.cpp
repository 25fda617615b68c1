/*
 * Arranges the tabs in rows, paints them with their count badges, and turns presses and thumbnail
 * drops into signals. The tab rectangles are not stored: layOut works them out from the tabs, the
 * font and a width, and sizing, painting and hit testing all go through it, so they agree. The
 * active tab changes only through setTabs, while the hovered one follows the mouse and drags. A
 * tab is known by its index in tabs_, hidden tabs included.
 */
#include "archive/tabs/ArchiveTabBar.h"

#include "archive/grid/ThumbnailDrag.h"

#include <QDragEnterEvent>
#include <QPainter>
#include <QToolTip>

namespace orvand {
namespace {

constexpr int kMargin = 4;
constexpr int kGap = 2;
constexpr int kPadding = 10;
constexpr int kBadgePadding = 5;

struct Badge {
    QString text;
    QColor background;
    QColor foreground;
};

/// From the left: side, pictures, panels, videos.
std::vector<Badge> badgesOf(const ArchiveTab& tab)
{
    std::vector<Badge> badges;
    // A grouping has two tabs of one name, and this tells them apart.
    if (tab.kind == TabKind::Grouping && tab.dicomSide)
        badges.push_back({"DICOM", Qt::darkBlue, Qt::white});
    // A count below zero means parked thumbnails, so -3 is shown as 3 on yellow; the TVR tab keeps
    // the minus sign, on red. Zero gets no badge.
    if (tab.pictures > 0)
        badges.push_back({QString::number(tab.pictures), QColor(0, 128, 0), Qt::white});
    else if (tab.pictures < 0 && tab.name == "TVR")
        badges.push_back({QString::number(tab.pictures), Qt::red, Qt::white});
    else if (tab.pictures < 0)
        badges.push_back({QString::number(-tab.pictures), Qt::yellow, Qt::black});
    if (tab.panels != 0)
        badges.push_back({QString::number(tab.panels), QColor(128, 0, 0), Qt::yellow});
    if (tab.videos != 0)
        badges.push_back({QString::number(tab.videos), QColor(0, 128, 128), Qt::cyan});
    return badges;
}

// QFontInfo gives the pixel size really used, also for a font that was set in points, where
// QFont::pixelSize() is -1. A font of 18 pixels gives badges of 15.
QFont badgeFont(QFont font)
{
    font.setPixelSize(QFontInfo(font).pixelSize() * 5 / 6);
    font.setBold(true);
    return font;
}

// The metrics must be those of badgeFont, in layOut as in paintTab, or the badges would not fit
// the room kept for them.
int badgeWidth(const Badge& badge, const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(badge.text) + 2 * kBadgePadding;
}

/// A thumbnail held by its label is only parked on an empty tab, or stored when it is an external picture.
bool accepts(const ArchiveTab& tab, const ThumbnailDrag& drag)
{
    const Thumbnail& item = drag.item;
    if (!item.isStored())
        return false;
    if (item.kind == ThumbnailKind::Dicom)
        return tab.pictures <= 0;
    // On a tab with 5 pictures, a stored picture that is not external is refused when held by its
    // label and accepted when held otherwise.
    return !drag.byLabel || tab.pictures <= 0 || (item.Extern() && tab.kind != TabKind::Grouping);
}

} // namespace

ArchiveTabBar::ArchiveTabBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("archiveTabs");
    // Without tracking, move events come only while a button is held, and no tab would light up
    // under the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ArchiveTabBar::setTabs(const std::vector<ArchiveTab>& tabs, int active)
{
    tabs_ = tabs;
    active_ = active;
    // Other counts make other widths, which may change the number of rows, so the layout has to
    // ask for the height again.
    updateGeometry();
    update();
}

// Gives one rectangle for each tab, in the order of tabs_, so that an index means the same in
// both. A hidden tab gets an empty one and takes no room.
std::vector<QRect> ArchiveTabBar::layOut(int width) const
{
    const QFontMetrics badgeMetrics(badgeFont(font()));
    const int height = fontMetrics().height() + 12;
    std::vector<QRect> areas;
    QPoint next(kMargin, kMargin);
    for (const ArchiveTab& tab : tabs_) {
        int tabWidth = fontMetrics().horizontalAdvance(tab.title().trimmed()) + 2 * kPadding;
        for (const Badge& badge : badgesOf(tab))
            tabWidth += badgeWidth(badge, badgeMetrics) + kGap;
        // Only a row that already holds a tab is broken, so a tab wider than the bar stands alone
        // without an empty row above it. With a width of 200, a tab of 60 at x 150 would reach
        // 210, past 196, and moves down to x 4.
        if (tab.visible && next.x() > kMargin && next.x() + tabWidth > width - kMargin)
            next = {kMargin, next.y() + height + kGap};
        areas.push_back(tab.visible ? QRect(next, QSize(tabWidth, height)) : QRect());
        next.rx() += tab.visible ? tabWidth + kGap : 0;
    }
    return areas;
}

int ArchiveTabBar::heightForWidth(int width) const
{
    int bottom = 0;
    // QRect::bottom() is the last row of pixels inside, hence the 1. For a hidden tab it is -1,
    // which adds nothing.
    for (const QRect& area : layOut(width))
        bottom = std::max(bottom, area.bottom() + 1);
    return bottom + kMargin;
}

QSize ArchiveTabBar::sizeHint() const
{
    // With practically unlimited width the tabs stand in one row; a layout that knows the real
    // width asks heightForWidth.
    return {200, heightForWidth(QWIDGETSIZE_MAX)};
}

QRect ArchiveTabBar::tabRect(int index) const
{
    return index >= 0 && index < int(tabs_.size()) ? layOut(width())[index] : QRect();
}

int ArchiveTabBar::tabAt(const QPoint& position) const
{
    const std::vector<QRect> areas = layOut(width());
    const auto found =
        std::ranges::find_if(areas, [&](const QRect& area) { return area.contains(position); });
    // -1 in the margins and gaps; the empty rectangle of a hidden tab contains no point.
    return found == areas.end() ? -1 : int(found - areas.begin());
}

void ArchiveTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<QRect> areas = layOut(width());
    for (int index = 0; index < int(areas.size()); ++index)
        if (!areas[index].isEmpty())
            paintTab(painter, index, areas[index]);
}

void ArchiveTabBar::paintTab(QPainter& painter, int index, const QRect& area) const
{
    const bool active = index == active_;
    const bool lit = active || index == hovered_;
    painter.setPen(palette().color(lit ? QPalette::Highlight : QPalette::Mid));
    painter.setBrush(palette().brush(active ? QPalette::Highlight : lit ? QPalette::Base : QPalette::Button));
    // The half pixel puts the one-pixel outline on pixel centres, where antialiasing leaves it
    // sharp.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    painter.setFont(font());
    painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(area.adjusted(kPadding, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     tabs_[index].title().trimmed());

    painter.setFont(badgeFont(font()));
    const std::vector<Badge> badges = badgesOf(tabs_[index]);
    // The badges are placed from the right edge inwards, and therefore taken in reverse, so that
    // they read in the order of badgesOf.
    int right = area.right() + 1 - kPadding / 2;
    for (auto badge = badges.rbegin(); badge != badges.rend(); ++badge) {
        const int width = badgeWidth(*badge, painter.fontMetrics());
        const QRect box(right - width, area.top() + 6, width, area.height() - 12);
        painter.setPen(active ? QPen(palette().color(QPalette::HighlightedText)) : QPen(Qt::NoPen));
        painter.setBrush(badge->background);
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, -0.5, -0.5, 0.5), box.height() / 2.0,
                                box.height() / 2.0);
        painter.setPen(badge->foreground);
        painter.drawText(box, Qt::AlignCenter, badge->text);
        right -= width + kGap;
    }
}

bool ArchiveTabBar::event(QEvent* event)
{
    if (event->type() == QEvent::Leave || event->type() == QEvent::DragLeave)
        setHovered(-1);
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int index = tabAt(help->pos());
    const bool explains = index >= 0 && tabs_[index].name != tabs_[index].title();
    // An empty text hides a tip that is still up from another tab. The name is worth a tip only
    // where a caption stands in its place.
    QToolTip::showText(help->globalPos(), explains ? tabs_[index].name.toHtmlEscaped() : QString(), this);
    return true;
}

void ArchiveTabBar::setHovered(int index)
{
    // Moves arrive in a stream, so the bar is repainted only when the tab under the mouse changes.
    if (std::exchange(hovered_, index) != index)
        update();
}

void ArchiveTabBar::mousePressEvent(QMouseEvent* event)
{
    if (const int index = tabAt(event->pos()); index >= 0 && event->button() == Qt::LeftButton)
        Q_EMIT tabClicked(index);
}

void ArchiveTabBar::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(tabAt(event->pos()));
}

// Both the move and the drop ask here, so a tab that lights up during a drag is one that takes the
// drop.
int ArchiveTabBar::dropTarget(const QDropEvent& event) const
{
    const ThumbnailDrag* drag = ThumbnailDrag::from(event.mimeData());
    const int index = tabAt(event.position().toPoint());
    return drag && index >= 0 && accepts(tabs_[index], *drag) ? index : -1;
}

void ArchiveTabBar::dragEnterEvent(QDragEnterEvent* event)
{
    // The position does not matter yet: Qt sends no move events to a widget that refused the enter
    // event, and the tabs decide one by one in dragMoveEvent.
    event->setAccepted(ThumbnailDrag::from(event->mimeData()));
}

void ArchiveTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    setHovered(dropTarget(*event));
    event->setAccepted(hovered_ >= 0);
}

void ArchiveTabBar::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a DragLeave event, so the highlight is cleared here.
    setHovered(-1);
    const int index = dropTarget(*event);
    event->setAccepted(index >= 0);
    if (index >= 0)
        Q_EMIT thumbnailDropped(index, ThumbnailDrag::from(event->mimeData())->item.id,
                                event->modifiers().testFlag(Qt::ControlModifier));
}

} // namespace orvand
