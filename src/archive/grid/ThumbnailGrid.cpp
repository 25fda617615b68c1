// The grid's items and selection. Layout, painting and the mouse are in ThumbnailGridView.cpp.

#include "archive/grid/ThumbnailGrid.h"

#include "archive/grid/ThumbnailLoader.h"

#include <QScrollBar>

#include <algorithm>

namespace orvand {
namespace {

constexpr int kScrollStep = 25;

/// Flat and dark, like the surround. Qt hands the style's tall gradients to other threads and waits for
/// them, which on a busy machine takes longer than drawing the thumbnails.
constexpr auto kScrollBarLook = R"(
    QScrollBar { background: #15171a; width: 14px; }
    QScrollBar::handle { background: #6b727d; min-height: 28px; margin: 0 2px; }
    QScrollBar::handle:hover { background: #8a919b; }
    QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
    QScrollBar::add-page, QScrollBar::sub-page { background: none; })";

// Ids start at 1, so 0 is free to mean no item in current_, hovered_ and pressed_. One counter
// serves all grids and has no lock, so items must be added on the interface thread.
ThumbnailId newId()
{
    static ThumbnailId last = 0;
    return ++last;
}

} // namespace

ThumbnailGrid::ThumbnailGrid(QSize cell, QWidget* parent)
    : QAbstractScrollArea(parent), cell_(cell), loader_(new ThumbnailLoader(this))
{
    setObjectName("thumbnailGrid");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setStyleSheet(kScrollBarLook);
    // Qt no longer clears the viewport before a paint, so paintEvent has to fill all of the area
    // it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    viewport()->setMouseTracking(true);
    connect(loader_, &ThumbnailLoader::arrived, this, &ThumbnailGrid::picturesArrived);
    connect(loader_, &ThumbnailLoader::missing, this, &ThumbnailGrid::fileMissing);
    connect(loader_, &ThumbnailLoader::failed, this, &ThumbnailGrid::loadFailed);
}

// The loader is a child object and is deleted with the grid; its destructor waits for the workers.
ThumbnailGrid::~ThumbnailGrid() = default;

ThumbnailId ThumbnailGrid::add(Thumbnail item)
{
    // An id the caller may have set is replaced. The newest id is the highest, so appending keeps
    // items_ sorted for indexOf.
    const ThumbnailId id = item.id = newId();
    items_.push_back(std::move(item));
    if (items_.back().Checked)
        checked_.push_back(id);
    itemsWereChanged();
    return id;
}

void ThumbnailGrid::add(std::vector<Thumbnail> items)
{
    for (Thumbnail& item : items) {
        item.id = newId();
        if (item.Checked)
            checked_.push_back(item.id);
    }
    items_.insert(items_.end(), std::move_iterator(items.begin()), std::move_iterator(items.end()));
    itemsWereChanged();
}

bool ThumbnailGrid::change(ThumbnailId id, const std::function<void(Thumbnail&)>& edit)
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    if (edit)
        edit(items_[index]);
    // The edit may overwrite the whole item, id included. The old id is put back because the order
    // of items_ and the lists of ids depend on it.
    items_[index].id = id;
    // This drops the old picture and also disowns a decoding under way, whose result would show
    // the item as it was before the edit.
    loader_->forget(id);
    itemsWereChanged();
    return true;
}

void ThumbnailGrid::remove(ThumbnailId id)
{
    removeWhere([id](const Thumbnail& item) { return item.id == id; });
}

void ThumbnailGrid::removeWhere(const std::function<bool(const Thumbnail&)>& unwanted)
{
    std::erase_if(items_, [&](const Thumbnail& item) {
        if (!unwanted(item))
            return false;
        // itemsOf dereferences what find returns, so an id must leave both lists together with its
        // item. current_ may keep a removed id, for which current() gives null.
        std::erase(selection_, item.id);
        std::erase(checked_, item.id);
        loader_->forget(item.id);
        return true;
    });
    itemsWereChanged();
}

void ThumbnailGrid::clear()
{
    // Assigning a new vector gives the memory back, which clear() would not.
    items_ = std::vector<Thumbnail>();
    checked_.clear();
    loader_->clear();
    itemsWereChanged();
    RearrangeThumbnails();
}

// No pictures are asked for here: the repaint does that through paintEvent, so a hidden grid
// decodes nothing.
void ThumbnailGrid::itemsWereChanged()
{
    updateScrollRange();
    viewport()->update();
    Q_EMIT itemsChanged();
}

int ThumbnailGrid::indexOf(ThumbnailId id) const
{
    // A binary search, valid only because ids rise with the index. With ids 3, 5 and 9, a search
    // for 6 stops at 9, which differs, and gives -1.
    const auto found = std::ranges::lower_bound(items_, id, {}, &Thumbnail::id);
    return found != items_.end() && found->id == id ? int(found - items_.begin()) : -1;
}

const Thumbnail* ThumbnailGrid::find(ThumbnailId id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : &items_[index];
}

std::vector<Thumbnail> ThumbnailGrid::itemsWhere(const std::function<bool(const Thumbnail&)>& wanted) const
{
    std::vector<Thumbnail> found;
    std::ranges::copy_if(items_, std::back_inserter(found), wanted);
    return found;
}

std::vector<Thumbnail> ThumbnailGrid::itemsOf(const std::vector<ThumbnailId>& ids) const
{
    std::vector<Thumbnail> found;
    for (const ThumbnailId id : ids)
        found.push_back(*find(id));
    return found;
}

std::vector<Thumbnail> ThumbnailGrid::marked() const
{
    return itemsWhere(&Thumbnail::selected);
}

std::vector<Thumbnail> ThumbnailGrid::selection() const
{
    // Keys and clicks on videos leave the list alone; what no longer looks selected must not be sent out.
    std::vector<Thumbnail> listed = itemsOf(selection_);
    std::erase_if(listed, [](const Thumbnail& item) { return !item.selected; });
    return listed;
}

std::vector<Thumbnail> ThumbnailGrid::checked() const
{
    return itemsOf(checked_);
}

bool ThumbnailGrid::showsFile(const QString& path) const
{
    // An empty path would otherwise match items that have no file name.
    return !path.isEmpty() && std::ranges::any_of(items_, [&](const Thumbnail& item) {
        return item.FileName == path || item.LoadedFilename == path;
    });
}

// No item has id 0, so selectAlone(0) takes the mark off every item.
void ThumbnailGrid::selectAlone(ThumbnailId id)
{
    for (Thumbnail& item : items_)
        item.selected = item.id == id;
}

void ThumbnailGrid::select(ThumbnailId id, bool toggle)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    Thumbnail& item = items_[index];
    if (toggle)
        item.selected = !item.selected;
    else
        selectAlone(id);

    current_ = item.kind == ThumbnailKind::Dicom ? 0 : id;
    if (item.kind != ThumbnailKind::Video) {
        // A plain click empties the list; with toggle only this id is taken out, and it returns at
        // the end if the item is now selected. From 4, 7, 9 a toggle of 7 leaves 4, 9, and a
        // second one gives 4, 9, 7.
        std::erase_if(selection_, [&](ThumbnailId listed) { return !toggle || listed == id; });
        if (item.selected)
            selection_.push_back(id);
    }
    viewport()->update();
}

void ThumbnailGrid::clearSelection()
{
    selectAlone(0);
    selection_.clear();
    current_ = 0;
    viewport()->update();
}

void ThumbnailGrid::step(int direction)
{
    const int count = int(items_.size());
    if (count == 0)
        return;
    // This target holds when nothing is selected or no selected item has a neighbour that way.
    // With five items, +1 from index 4 goes to 0 and -1 from index 0 goes to 4. If several are
    // selected, the first with a neighbour decides.
    int target = direction < 0 ? count - 1 : 0;
    for (int index = 0; index < count; ++index) {
        if (items_[index].selected && index + direction >= 0 && index + direction < count) {
            target = index + direction;
            break;
        }
    }
    const ThumbnailId id = items_[target].id;
    scrollTo(id);
    // Only a Dicom item goes through select and so enters selection_. Others just get the mark and
    // become current.
    if (items_[target].kind == ThumbnailKind::Dicom)
        return select(id);
    selectAlone(id);
    current_ = id;
    viewport()->update();
}

void ThumbnailGrid::setChecked(ThumbnailId id, bool checked)
{
    const int index = indexOf(id);
    if (index < 0 || items_[index].Checked == checked)
        return;
    items_[index].Checked = checked;
    // The id is appended anew on each ticking, which keeps checked_ in the order of ticking.
    std::erase(checked_, id);
    if (checked)
        checked_.push_back(id);
    viewport()->update(cellAt(index));
    Q_EMIT checkedChanged(id);
}

void ThumbnailGrid::RearrangeThumbnails()
{
    verticalScrollBar()->setValue(0);
    clearSelection();
}

} // namespace orvand
