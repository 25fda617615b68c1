#pragma once
// The archive's area of the main window: the shown tab above the tab bar, and the visit pictures beside them.

#include <QWidget>

#include <utility>

class QSplitter;

namespace orvand {

class ArchiveTabBar;
class GroupingPage;
class ThumbnailGrid;

class ArchivePanel : public QWidget {
public:
    explicit ArchivePanel(QWidget* sidePanel);

    ThumbnailGrid& grid() const { return *grid_; }
    ArchiveTabBar& tabBar() const { return *tabBar_; }

    /// Takes the page over and disposes of the one before; null leaves the grid alone on the tab.
    void setPage(GroupingPage* page);
    GroupingPage* takePage() { return std::exchange(page_, nullptr); }
    GroupingPage* page() const { return page_; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void showGridIfNeeded();

    ThumbnailGrid* grid_;
    ArchiveTabBar* tabBar_;
    QSplitter* content_;
    GroupingPage* page_ = nullptr;
};

} // namespace orvand
