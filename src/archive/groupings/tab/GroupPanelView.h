#pragma once
// One panel on a grouping's tab: its caption, one of its pictures, and the list that chooses which.

#include "archive/grid/ThumbnailLoader.h"
#include "archive/groupings/Arrangement.h"

#include <QWidget>

class QComboBox;

namespace orvand {

/// Decode for all the panels of a tab.
struct PanelLoaders {
    ThumbnailLoader& pictures;
    ThumbnailLoader& icons;
};

class GroupPanelView : public QWidget {
    Q_OBJECT

public:
    GroupPanelView(GroupPanel panel, const QColor& background, PanelLoaders loaders, QWidget* parent);

    const GroupPanel& panel() const { return panel_; }
    FilledPanel filled() const;

    /// A file or a DICOM object, listed by its `FileDate`. Gives its number in the list, or 0 when the
    /// panel has it already.
    int addPicture(Thumbnail picture);
    void removePicture(const Thumbnail& picture);
    /// The picture has been edited, and is drawn anew.
    void reloadPicture(const Thumbnail& picture);
    const std::vector<Thumbnail>& pictures() const { return pictures_; }

    /// From 1; 0 shows none.
    void showPicture(int number);
    /// The first picture of that date, or none.
    void showDate(const QString& date);
    std::optional<Thumbnail> shown() const;
    /// Null while it is being decoded.
    const QImage& shownImage() const { return image_; }
    QString shownText() const;
    void showCountHint();

    void setSelected(bool selected);

    std::optional<ThumbnailLoader::Wish> pictureWish() const;
    /// Takes what the loaders have decoded for it.
    void takeImages();

Q_SIGNALS:
    void wantsPicture();
    /// By the user, in the list.
    void pictureChosen();
    void pressed();
    void activated();
    void menuRequested(const QPoint& globalPosition);
    void listMenuRequested(const QPoint& globalPosition);
    void filesDropped(const QStringList& paths);
    void thumbnailDropped(const orvand::Thumbnail& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    const Thumbnail* current() const;
    int numberOf(const Thumbnail& picture) const;
    QRect captionArea() const;
    QRect pictureArea() const;
    void fitList();
    void requestIcons();
    void requestShown();

    GroupPanel panel_;
    QColor background_;
    PanelLoaders loaders_;
    QComboBox* list_;
    std::vector<Thumbnail> pictures_;
    QImage image_;
    /// The size that the shown picture is asked for in, and whether `image_` is that picture.
    QSize box_;
    bool upToDate_ = false;
    bool listOpen_ = false;
    bool selected_ = false;
};

} // namespace orvand
