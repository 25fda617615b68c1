/*
 * Shows one panel of a grouping: a caption, the chosen picture and, below it, a combo box with the
 * dates of the pictures. Entry 0 of the combo box stands for no picture, so entry n belongs to
 * pictures_[n - 1], and code that adds or removes pictures must keep that pairing. A new choice or
 * a new box size goes through requestShown, which emits wantsPicture; pictureWish then tells what
 * to load, and takeImages fetches what the loaders have ready. Presses, menus and drops are passed
 * on as signals.
 */
#include "archive/groupings/tab/GroupPanelView.h"

#include "archive/grid/ThumbnailDrag.h"
#include "archive/grid/ThumbnailPainter.h"
#include "core/translation/Translation.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QPainter>
#include <QUrl>

namespace orvand {
namespace {

constexpr QSize kIconSize{16, 16};
/// The list's arrow, frame and gaps.
constexpr int kListTrimmings = 30;
/// Pictures are decoded in steps of this size, and not anew for every pixel that the window grows.
constexpr int kBoxStep = 256;
// An upper limit for each side of the box, however large the panel grows.
constexpr int kLargestBox = 4096;
constexpr QColor kEmptyColor(0x30, 0x34, 0x3a);
constexpr QColor kSelectedColor(0x80, 0x00, 0x00);

int boxSide(double pixels)
{
    // Rounds up to the next step: 300 gives 512, and an exact 256 also gives 512. Zero or a
    // negative size gives 256, and 5000 is held at 4096.
    return std::min(kLargestBox, (int(std::max(0.0, pixels)) / kBoxStep + 1) * kBoxStep);
}

// Web addresses are left out, and a file that is named twice counts once.
QStringList localFiles(const QMimeData& data)
{
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    paths.removeDuplicates();
    return paths;
}

/// A file manager that is told of a move deletes its files, perhaps before they are stored.
void acceptWithoutMoving(QDropEvent& event)
{
    if (!ThumbnailDrag::from(event.mimeData()))
        event.setDropAction(Qt::CopyAction);
    event.accept();
}

} // namespace

GroupPanelView::GroupPanelView(GroupPanel panel, const QColor& background, PanelLoaders loaders,
                               QWidget* parent)
    : QWidget(parent), panel_(std::move(panel)), background_(background.isValid() ? background : kEmptyColor),
      loaders_(loaders), list_(new QComboBox)
{
    setObjectName("groupPanel");
    setAcceptDrops(true);
    // Panels are small, and the room is the picture's.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    list_->setFont(small);
    list_->setObjectName("pictureList");
    list_->setIconSize(kIconSize);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With an ignored width the list can be squeezed to the width of the panel, however narrow.
    list_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    list_->setStyleSheet("QComboBox, QAbstractItemView { background: black; color: yellow }");
    list_->addItem(TranslateText("Inga bilder"));
    // QComboBox has no signal for its list opening or closing, so the show and hide events of the
    // view are watched instead.
    list_->view()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    // Otherwise the layout would force its minimum size on the panel, which must be able to take
    // whatever size the grouping gives it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addStretch();
    layout->addWidget(list_);

    // Connected after the first entry was added, so that adding it requests nothing. The old image
    // is dropped at once, so that it does not stand above another picture's date while the new one
    // loads.
    connect(list_, &QComboBox::currentIndexChanged, this, [this] {
        image_ = {};
        requestShown();
    });
    // activated comes only from the user's own choice, and also when the same entry is chosen
    // again, where currentIndexChanged stays silent.
    connect(list_, &QComboBox::activated, this, &GroupPanelView::pictureChosen);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { Q_EMIT listMenuRequested(list_->mapToGlobal(position)); });
}

FilledPanel GroupPanelView::filled() const
{
    FilledPanel filled{panel_};
    for (const Thumbnail& picture : pictures_)
        filled.dates.append(picture.FileDate);
    return filled;
}

// Gives the picture's entry in the combo box, counted from 1, or 0 when it is not listed. Both
// LopNr and the SOP instance UID must agree, so pictures that share a LopNr are still told apart.
int GroupPanelView::numberOf(const Thumbnail& picture) const
{
    const QString uid = picture.sopInstanceUid();
    const auto found = std::ranges::find_if(pictures_, [&](const Thumbnail& listed) {
        return listed.LopNr == picture.LopNr && listed.sopInstanceUid() == uid;
    });
    return found == pictures_.end() ? 0 : int(found - pictures_.begin()) + 1;
}

// Gives the number of the new entry, or 0 when the picture is already listed. What is shown does
// not change.
int GroupPanelView::addPicture(Thumbnail picture)
{
    if (numberOf(picture) > 0)
        return 0;
    // The loaders know a picture by this, and two panels may want one in different sizes.
    static ThumbnailId lastId = 0;
    picture.id = ++lastId;
    list_->addItem(picture.FileDate);
    pictures_.push_back(std::move(picture));
    return int(pictures_.size());
}

void GroupPanelView::removePicture(const Thumbnail& picture)
{
    const int number = numberOf(picture);
    if (number == 0)
        return;
    // A picture that is shown is first put away, while entries and pictures still match.
    if (number == list_->currentIndex())
        showPicture(0);
    // The picture goes before its entry, because removing an entry above the current one shifts
    // the current index and runs the handler at once. With the third picture shown and the first
    // removed, the index becomes 2, and pictures_[1] must by then be that same picture.
    pictures_.erase(pictures_.begin() + number - 1);
    list_->removeItem(number);
}

void GroupPanelView::reloadPicture(const Thumbnail& picture)
{
    const int number = numberOf(picture);
    if (number == 0)
        return;
    loaders_.icons.forget(pictures_[number - 1].id);
    // takeImages fills only empty icons, so the old one has to be cleared for a new one to get in.
    list_->setItemIcon(number, {});
    requestShown();
}

void GroupPanelView::showPicture(int number)
{
    // A number past the end shows entry 0.
    list_->setCurrentIndex(number < list_->count() ? number : 0);
}

void GroupPanelView::showDate(const QString& date)
{
    // A date that is not listed gives entry 0. When several pictures share a date, the first of
    // them is shown.
    showPicture(std::max(0, list_->findText(date)));
}

const Thumbnail* GroupPanelView::current() const
{
    const int number = list_->currentIndex();
    // The pointer leads into pictures_ and holds only until a picture is added or removed; shown()
    // hands out a copy instead.
    return number > 0 && number <= int(pictures_.size()) ? &pictures_[number - 1] : nullptr;
}

std::optional<Thumbnail> GroupPanelView::shown() const
{
    return current() ? std::optional(*current()) : std::nullopt;
}

QString GroupPanelView::shownText() const
{
    return list_->currentText();
}

void GroupPanelView::showCountHint()
{
    if (!pictures_.empty())
        list_->setToolTip(TranslateText("Antal bilder i gruppen:") + ' ' + QString::number(pictures_.size()));
}

void GroupPanelView::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void GroupPanelView::requestShown()
{
    upToDate_ = false;
    // An image that the loader already has may be for the old box or the old file, so it is
    // dropped before a new one is asked for.
    if (current())
        loaders_.pictures.forget(current()->id);
    update();
    Q_EMIT wantsPicture();
}

std::optional<ThumbnailLoader::Wish> GroupPanelView::pictureWish() const
{
    // The box is empty until the first resize event, so nothing is loaded before the panel has a
    // size.
    if (!current() || upToDate_ || box_.isEmpty())
        return std::nullopt;
    return ThumbnailLoader::Wish{current(), box_, panel_.fullSize};
}

void GroupPanelView::requestIcons()
{
    std::vector<ThumbnailLoader::Wish> wishes;
    // The size is in device pixels, so that icons stay sharp on a scaled screen.
    for (const Thumbnail& picture : pictures_)
        wishes.push_back({&picture, kIconSize * devicePixelRatioF()});
    loaders_.icons.want(wishes);
}

void GroupPanelView::takeImages()
{
    const auto setIcon = [this](int number, const QImage& image) {
        if (!image.isNull() && list_->itemIcon(number).isNull())
            list_->setItemIcon(
                number, QPixmap::fromImage(image.scaled(kIconSize * devicePixelRatioF(),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    };
    for (int number = 1; number <= int(pictures_.size()); ++number)
        setIcon(number, loaders_.icons.picture(pictures_[number - 1].id));

    // A null image means that nothing is ready. upToDate_ then stays false, so the wish stands and
    // a later call can fetch it.
    const QImage image = current() && !upToDate_ ? loaders_.pictures.picture(current()->id) : QImage();
    if (image.isNull())
        return;
    image_ = image;
    upToDate_ = true;
    // The large image serves as the icon too, so the shown picture gets one even if the list has
    // not been opened.
    setIcon(list_->currentIndex(), image);
    update();
}

QRect GroupPanelView::captionArea() const
{
    return {1, 1, width() - 2, fontMetrics().height()};
}

QRect GroupPanelView::pictureArea() const
{
    // Starts just below the caption and ends above the list. With a font height of 14 the caption
    // covers rows 1 to 14 and the picture begins at row 15. In a very low panel the area comes out
    // empty.
    return rect().adjusted(1, captionArea().bottom() + 1, -1, -list_->sizeHint().height() - 1);
}

bool GroupPanelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_->view() || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return false;
    listOpen_ = event->type() == QEvent::Show;
    fitList();
    // Icons are asked for only when the list opens, which spares loading them for panels whose
    // list stays closed.
    if (listOpen_)
        requestIcons();
    // The filter only listens; the view must still get its own event.
    return false;
}

void GroupPanelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole panel first, and what the later fills leave uncovered shows as a thin frame
    // in this colour.
    painter.fillRect(rect(), selected_ ? kSelectedColor : kQuietTextColor.darker());
    painter.fillRect(captionArea(), selected_ ? kSelectedColor : QColor(Qt::black));
    painter.setPen(selected_ ? Qt::yellow : Qt::white);
    painter.drawText(captionArea(), Qt::AlignCenter,
                     fontMetrics().elidedText(panel_.Caption, Qt::ElideRight, captionArea().width()));
    if (pictureArea().isEmpty())
        return;
    painter.fillRect(pictureArea(), background_);
    paintFitted(painter, pictureArea(), image_);
}

void GroupPanelView::fitList()
{
    // A date without its last digit reads as another date, so the closed list gives up its icon first.
    const int needed = fontMetrics().horizontalAdvance("0000-00-00") + kIconSize.width() + kListTrimmings;
    // An open list has room for its icons however narrow the panel is.
    const bool cramped = width() < needed && !listOpen_;
    list_->setIconSize({cramped ? 0 : kIconSize.width(), kIconSize.height()});
    // Lets the open list be wider than the panel, so that whole dates can be read in it.
    list_->view()->setMinimumWidth(needed);
}

void GroupPanelView::resizeEvent(QResizeEvent*)
{
    fitList();
    const QSizeF wanted = QSizeF(pictureArea().size()) * devicePixelRatioF();
    const QSize box(boxSide(wanted.width()), boxSide(wanted.height()));
    // Asks anew only when the box changes. On an unscaled screen a picture area that grows from
    // 300 to 500 pixels keeps its 512 box, and reaching 512 moves it to 768.
    if (std::exchange(box_, box) != box)
        requestShown();
}

void GroupPanelView::mousePressEvent(QMouseEvent*)
{
    Q_EMIT pressed();
}

void GroupPanelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Entry 0 has no picture to open, so a double click there does nothing.
    if (event->button() == Qt::LeftButton && current())
        Q_EMIT activated();
}

void GroupPanelView::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT menuRequested(event->globalPos());
}

void GroupPanelView::dragEnterEvent(QDragEnterEvent* event)
{
    // The event is left unaccepted, so Qt shows that nothing can be dropped here and sends no
    // drop.
    if (!ThumbnailDrag::from(event->mimeData()) && localFiles(*event->mimeData()).isEmpty())
        return;
    acceptWithoutMoving(*event);
}

void GroupPanelView::dropEvent(QDropEvent* event)
{
    acceptWithoutMoving(*event);
    // dragEnterEvent let in only thumbnails and local files, so what is not a thumbnail is a list
    // of files.
    if (const ThumbnailDrag* drag = ThumbnailDrag::from(event->mimeData()))
        Q_EMIT thumbnailDropped(drag->item);
    else
        Q_EMIT filesDropped(localFiles(*event->mimeData()));
}

} // namespace orvand
