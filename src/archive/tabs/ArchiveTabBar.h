#pragma once
// The archive's tabs, in as many rows as they need, each with badges for its counts.
// It only shows and reports: its owner decides whether a click changes the tab.

#include "archive/grid/Thumbnail.h"
#include "archive/tabs/ArchiveTab.h"

#include <QWidget>

#include <vector>

namespace orvand {

class ArchiveTabBar : public QWidget {
    Q_OBJECT

public:
    explicit ArchiveTabBar(QWidget* parent = nullptr);

    void setTabs(const std::vector<ArchiveTab>& tabs, int active);
    /// Empty for a hidden tab.
    QRect tabRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tabClicked(int index);
    void thumbnailDropped(int index, orvand::ThumbnailId id, bool withCtrl);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::vector<QRect> layOut(int width) const;
    int tabAt(const QPoint& position) const;
    /// -1 when the drop is not accepted there.
    int dropTarget(const QDropEvent& event) const;
    void setHovered(int index);
    void paintTab(QPainter& painter, int index, const QRect& area) const;

    std::vector<ArchiveTab> tabs_;
    int active_ = -1;
    int hovered_ = -1;
};

} // namespace orvand
