#pragma once
// The program's one grid of thumbnails. Items are painted values, not widgets; their pictures are decoded
// off the interface thread as they come into view, and only a bounded number is kept.

#include "archive/grid/Thumbnail.h"

#include <QAbstractScrollArea>

#include <functional>
#include <optional>
#include <vector>

namespace orvand {

class ThumbnailLoader;

class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr QSize kArchiveCell{124, 132};
    static constexpr QSize kReportCell{149, 158};
    static constexpr QSize kImportCell{149, 154};

    explicit ThumbnailGrid(QSize cell = kArchiveCell, QWidget* parent = nullptr);
    ~ThumbnailGrid() override;

    void setSpacing(int pixels);
    /// An invalid colour gives the program's own dark surround.
    void setBackground(const QColor& color);
    QColor background() const;
    /// Shown in the middle while the grid is empty.
    void setEmptyText(const QString& text);

    ThumbnailId add(Thumbnail item);
    void add(std::vector<Thumbnail> items);
    /// Changes an item and decodes its picture again; false when it is gone.
    bool change(ThumbnailId id, const std::function<void(Thumbnail&)>& edit = {});
    void remove(ThumbnailId id);
    void removeWhere(const std::function<bool(const Thumbnail&)>& unwanted);
    void clear();

    /// In the order of the grid. References and pointers last until the grid changes, so copy an item
    /// before showing a dialog.
    const std::vector<Thumbnail>& items() const { return items_; }
    const Thumbnail* find(ThumbnailId id) const;
    std::vector<Thumbnail> itemsWhere(const std::function<bool(const Thumbnail&)>& wanted) const;
    /// The items that look selected, in the order of the grid.
    std::vector<Thumbnail> marked() const;
    /// The pictures selected with the mouse, in the order of selection. Videos are never listed.
    std::vector<Thumbnail> selection() const;
    /// The file or video that was clicked or stepped to last.
    const Thumbnail* current() const { return find(current_); }
    bool showsFile(const QString& path) const;

    /// As a click does; with `toggle`, as a click with Ctrl.
    void select(ThumbnailId id, bool toggle = false);
    void clearSelection();
    /// Selects the neighbour (-1 or +1) of the selected item, wrapping round at the ends.
    void step(int direction);

    /// Emits checkedChanged when the state changes.
    void setChecked(ThumbnailId id, bool checked);
    /// In the order of ticking.
    std::vector<Thumbnail> checked() const;

    void scrollTo(ThumbnailId id);
    /// Scrolls to the top and forgets the selection.
    void RearrangeThumbnails();
    /// In the viewport's coordinates.
    QRect cellOf(ThumbnailId id) const;
    /// Null until it has been decoded, and again once it has been dropped from memory.
    QImage pictureOf(ThumbnailId id) const;
    /// True when every item in view has its picture.
    bool isSettled() const;
    /// How many items fill the view from the top, with a row to spare.
    int screenful() const;
    /// Has the pictures in view decoded now, where the next paint would ask for them. Nothing while hidden.
    void decodeInView();

Q_SIGNALS:
    /// A double click.
    void activated(orvand::ThumbnailId id);
    void menuRequested(orvand::ThumbnailId id, const QPoint& globalPosition);
    void backgroundMenuRequested(const QPoint& globalPosition);
    void itemsChanged();
    void checkedChanged(orvand::ThumbnailId id);
    /// Once per item, when it first comes into view; a placeholder is drawn.
    void fileMissing(orvand::ThumbnailId id);
    void loadFailed(orvand::ThumbnailId id, const QString& reason);
    /// The last picture of the items in view has arrived.
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int columns() const;
    int indexOf(ThumbnailId id) const;
    const Thumbnail* itemAt(const QPoint& position) const;
    QRect cellAt(int index) const;
    /// First and one past the last index in view.
    std::pair<int, int> rangeInView() const;
    void itemsWereChanged();
    void updateScrollRange();
    void requestPictures();
    void picturesArrived(const std::vector<ThumbnailId>& ids);
    void selectAlone(ThumbnailId id);
    void setHovered(ThumbnailId id);
    void startDrag(const Thumbnail& item);
    void showHint(const QPoint& position, const QPoint& globalPosition);
    std::vector<Thumbnail> itemsOf(const std::vector<ThumbnailId>& ids) const;

    QSize cell_;
    int spacing_ = 3;
    QColor background_;
    QString emptyText_;
    std::vector<Thumbnail> items_; ///< ids rise with the index
    std::vector<ThumbnailId> selection_;
    std::vector<ThumbnailId> checked_;
    ThumbnailId current_ = 0;
    ThumbnailId hovered_ = 0;
    ThumbnailId pressed_ = 0;
    QPoint pressedAt_;
    ThumbnailLoader* loader_;
};

} // namespace orvand
