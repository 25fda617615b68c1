/*
 * Lays out the archive: the grid above the tab bar, with the side panel beside them in a splitter.
 * A grouping page can be placed over the grid, which then shrinks to one row and hides while it
 * has no thumbnails. Both setPage and the grid's itemsChanged lead to showGridIfNeeded, which
 * decides this.
 */
#include "archive/ArchivePanel.h"

#include "archive/grid/ThumbnailGrid.h"
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/tabs/TabProviders.h"

#include <QBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

namespace orvand {

ArchivePanel::ArchivePanel(QWidget* sidePanel)
    : grid_(new ThumbnailGrid), tabBar_(new ArchiveTabBar), content_(new QSplitter(Qt::Vertical))
{
    setObjectName("archivePanel");
    content_->setChildrenCollapsible(false);
    content_->addWidget(grid_);

    auto* tabs = new QWidget;
    auto* column = new QVBoxLayout(tabs);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(content_, 1);
    column->addWidget(tabBar_);

    auto* sides = new QSplitter;
    sides->addWidget(tabs);
    sides->addWidget(sidePanel);
    sides->setCollapsible(0, false);
    sides->setStretchFactor(0, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(sides);

    setFocusProxy(grid_);
    connect(grid_, &ThumbnailGrid::itemsChanged, this, &ArchivePanel::showGridIfNeeded);
}

// The splitter takes ownership of the page. Null removes the current one; do not pass the page
// already shown, as it would be deleted.
void ArchivePanel::setPage(GroupingPage* page)
{
    if (page_) {
        // The tab may be left from one of the page's own menus.
        page_->hide();
        page_->deleteLater();
    }
    page_ = page;
    if (page_) {
        content_->insertWidget(0, page_);
        content_->setStretchFactor(0, 1);
        // The grid keeps to its least height: one row.
        content_->setSizes({content_->height(), 1});
    }
    showGridIfNeeded();
}

void ArchivePanel::showGridIfNeeded()
{
    grid_->setMinimumHeight(page_ ? ThumbnailGrid::kArchiveCell.height() + 8 : 0);
    grid_->setVisible(!page_ || !grid_->items().empty());
}

void ArchivePanel::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = grid_->verticalScrollBar();
    // One wheel notch is 120 units and moves one singleStep; multiplying first lets a half notch
    // of 60 count as half a step.
    bar->setValue(bar->value() -
                  event->angleDelta().y() * bar->singleStep() / QWheelEvent::DefaultDeltasPerStep);
}

} // namespace orvand
