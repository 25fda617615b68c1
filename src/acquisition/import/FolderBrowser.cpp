/*
 * Lists a folder's pictures, sorts them and shows one page of them in a thumbnail grid. showFolder
 * fills fileList_, and ShowPicturePage turns a slice of it into thumbnails. Paging and sorting
 * work on that list without reading the folder again. Ticks live in the grid alone, so they are
 * lost when another page is shown, and tickedFiles covers just the current page.
 */
#include "acquisition/import/FolderBrowser.h"

#include "archive/grid/ThumbnailGrid.h"
#include "archive/opening/OpenDocument.h"
#include "archive/slideshow/Tbildvisning.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace orvand {

namespace {

constexpr qsizetype kPageSize = 15;

} // namespace

// pageButton is called while the members are still being initialised. That works because its
// handler reads first_ at the click, not at the connection.
FolderBrowser::FolderBrowser(QWidget* parent)
    : QWidget(parent), grid_(new ThumbnailGrid(ThumbnailGrid::kImportCell)), folderLabel_(new QLabel),
      countLabel_(new QLabel), sortOrder_(new QComboBox),
      previous_(pageButton("previousPage", "go-previous", "Föregående femton bilder", -1)),
      next_(pageButton("nextPage", "go-next", "Nästa femton bilder", 1))
{
    grid_->setObjectName("importGrid");
    countLabel_->setObjectName("fileCount");
    folderLabel_->setObjectName("folder");
    // Keeps a folder name that looks like markup from being shown as such.
    folderLabel_->setTextFormat(Qt::PlainText);
    // The width of the text is ignored, so a long path cannot force the window wider.
    folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sortOrder_->setObjectName("sortOrder");
    // The position of each entry is cast to SortOrder, so the two must keep the same order.
    sortOrder_->addItems({"Filsystem", "Datum stigande", "Datum fallande", "Filnamn stigande",
                          "Filnamn fallande", "Storlek stigande", "Storlek fallande"});
    // A stored value outside the list is brought to the nearest entry: 9 becomes 6 and -1 becomes
    // 0. This is done before the signal is connected, so that restoring the setting does not write
    // it again.
    sortOrder_->setCurrentIndex(std::clamp(settings::importSortOrder.number(), 0, sortOrder_->count() - 1));
    connect(sortOrder_, &QComboBox::currentIndexChanged, this, &FolderBrowser::sortChosen);
    connectGrid();

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Bildfiler i katalogen:"));
    bar->addWidget(countLabel_, 1);
    bar->addWidget(new QLabel("Sortering:"));
    bar->addWidget(sortOrder_);
    bar->addWidget(previous_);
    bar->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(folderLabel_);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
}

QToolButton* FolderBrowser::pageButton(const char* name, const QString& icon, const QString& hint,
                                       int direction)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(themeIcon(icon));
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this,
            [this, direction] { ShowPicturePage(first_ + direction * kPageSize); });
    return button;
}

void FolderBrowser::connectGrid()
{
    auto* pageMenu = new QMenu(this);
    pageMenu->addAction("Markera alla bilder", this, [this] { tickAll(true); })->setObjectName("tickAll");
    pageMenu->addAction("Avmarkera alla bilder", this, [this] { tickAll(false); })
        ->setObjectName("untickAll");
    connect(grid_, &ThumbnailGrid::backgroundMenuRequested, this,
            [pageMenu](QPoint at) { pageMenu->popup(at); });

    // One menu serves all thumbnails. The path is put into the action's data just before the menu
    // pops up, and the handler reads it from there.
    auto* fileMenu = new QMenu(this);
    QAction* open = fileMenu->addAction("Öppna / redigera...");
    open->setObjectName("openFile");
    connect(open, &QAction::triggered, this, [open] { openDocument(open->data().toString()); });
    connect(grid_, &ThumbnailGrid::menuRequested, this, [this, fileMenu, open](ThumbnailId id, QPoint at) {
        open->setData(fileOf(id));
        fileMenu->popup(at);
    });

    connect(grid_, &ThumbnailGrid::activated, this, [this](ThumbnailId id) {
        Tbildvisning viewer(this);
        viewer.setSinglePicture(fileOf(id));
        viewer.exec();
    });
    // Queued, because the grid must not change while it is reporting.
    connect(
        grid_, &ThumbnailGrid::loadFailed, this,
        [this](ThumbnailId id) {
            // The call is delayed, so the thumbnail may have left the grid by now, for instance
            // through a change of page. Then there is nothing to report. The path is copied before
            // remove, since the message needs it afterwards.
            const QString file = fileOf(id);
            if (file.isEmpty())
                return;
            grid_->remove(id);
            ShowMessageText(TranslateText("Det uppstod ett fel vid inläsning av filen: ") + '\r' + file);
        },
        Qt::QueuedConnection);
}

QString FolderBrowser::fileOf(ThumbnailId id) const
{
    // An id that the grid no longer knows gives an empty path.
    const Thumbnail* item = grid_->find(id);
    return item ? item->FileName : QString();
}

void FolderBrowser::showFolder(const QString& folder)
{
    // The slash lets callers append a file name directly, as TImportFile::deleteAll does.
    folder_ = folder.endsWith(u'/') ? folder : folder + u'/';
    folderLabel_->setText(folder_);
    // Emptied first, so that when listPictureFiles throws, no files of the former folder remain
    // under the new name.
    fileList_.clear();
    guarded(
        "Det gick inte att ladda bilderna!", [&] { fileList_ = listPictureFiles(folder_); }, ShowMessageText);
    SortFileList(fileList_, SortOrder(sortOrder_->currentIndex()));
    countLabel_->setNum(int(fileList_.size()));
    ShowPicturePage(0);
}

void FolderBrowser::sortChosen(int index)
{
    settings::importSortOrder.write(QString::number(index));
    // Sorting has overwritten the order of the file system in fileList_. This choice is therefore
    // only stored here, and takes effect when showFolder next reads a folder.
    if (SortOrder(index) == SortOrder::FileSystem)
        return;
    SortFileList(fileList_, SortOrder(index));
    ShowPicturePage(0);
}

void FolderBrowser::ShowPicturePage(qsizetype first)
{
    // first is the offset of the page in fileList_, not a page number. With 40 files the pages
    // start at 0, 15 and 30, and at 30 the next button is off because 45 is not below 40.
    first_ = first;
    std::vector<Thumbnail> page;
    for (const TFileNameSize& file : fileList_.mid(first, kPageSize)) {
        // A file may have disappeared since the listing. It is left out and the page gets shorter,
        // but the offsets of the other pages stay the same.
        if (QFile::exists(file.Fname)) {
            page.push_back({.kind = ThumbnailKind::Import,
                            .FileName = file.Fname,
                            .hint = megabytesText(file.fsize) + '\r' + formatDateTime(file.fDatum),
                            .Text = TranslateText("Spara")});
        }
    }
    grid_->clear();
    grid_->add(std::move(page));
    previous_->setEnabled(first > 0);
    next_->setEnabled(first + kPageSize < fileList_.size());
}

QStringList FolderBrowser::tickedFiles() const
{
    QStringList files;
    for (const Thumbnail& item : grid_->checked())
        files.append(item.FileName);
    return files;
}

void FolderBrowser::tickAll(bool ticked)
{
    // Touches only the thumbnails whose state differs, so those already ticked are not ticked a
    // second time.
    for (const Thumbnail& item :
         grid_->itemsWhere([&](const Thumbnail& item) { return item.Checked != ticked; }))
        grid_->setChecked(item.id, ticked);
}

void FolderBrowser::clear()
{
    // Empties the grid only. The folder and its file list are kept.
    grid_->clear();
}

} // namespace orvand
