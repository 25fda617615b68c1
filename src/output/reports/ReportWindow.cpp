/*
 * Runs a report window in which a provider's panel finds the hits, and a grid and a list take
 * turns showing them. createReport() empties everything and lets the provider push portions into
 * append(), which extends hits_ and the shown view. While the grid is shown, hit n and grid item n
 * are the same picture. find() and fillView() count on this, so a change to hits_ must reach the
 * shown view in the same order. removeWhere() does that for removals.
 */
#include "output/reports/ReportWindow.h"

#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/ButtonRow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <span>

namespace orvand {
namespace {

const QString kInvitation = "Gör urval och klicka på Skapa rapport";

} // namespace

ReportWindow::ReportWindow(Archive& archive, std::unique_ptr<ReportProvider> provider, QWidget* parent)
    : QDialog(parent, Qt::Window), archive_(archive), context_(archive.context()), provider_(provider.get()),
      style_(provider->presentation()), views_(new QStackedWidget), grid_(new ThumbnailGrid(style_.cell)),
      list_(new QListWidget), asList_(new QCheckBox("Lista"))
{
    setWindowTitle(style_.title);
    grid_->setObjectName("reportGrid");
    grid_->setSpacing(context_.startup.thumbnailSpacing);
    grid_->setEmptyText(TranslateText(kInvitation));
    list_->setObjectName("reportList");
    list_->setUniformItemSizes(true);
    asList_->setObjectName("asList");
    views_->addWidget(grid_);
    views_->addWidget(list_);

    auto* selection = new QScrollArea;
    selection->setFrameShape(QFrame::NoFrame);
    selection->setWidgetResizable(true);
    // The scroll area takes the provider over here. Until then the unique_ptr frees it if
    // something throws; afterwards provider_ points to a child widget of this window.
    selection->setWidget(provider.release());
    auto* upper = new QHBoxLayout;
    auto* column = new QVBoxLayout(this);
    column->addLayout(upper, 1);
    upper->addWidget(selection);
    upper->addWidget(views_, 1);
    auto* buttons = new QWidget;
    auto* row = buildButtons();
    row->setContentsMargins({});
    buttons->setLayout(row);
    column->addWidget(new ButtonRow(buttons));
    connectViews();
    InitializeForm(this);

    // Room for the vertical scroll bar is added, so that its appearance does not push the fields
    // out of sight.
    selection->setFixedWidth(provider_->sizeHint().width() +
                             selection->verticalScrollBar()->sizeHint().width());
    resize(1200, 700);
    // Reaches the widgets that exist by now, so it comes after everything is built. A widget made
    // later gets no filter of its own.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->installEventFilter(this);
}

QLayout* ReportWindow::buildButtons()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const char* name, const QString& caption, const QString& icon,
                         const QString& failure, void (ReportWindow::*command)()) {
        auto* button = new QPushButton(themeIcon(icon), caption);
        button->setObjectName(name);
        // Otherwise a focused button would take the Enter key from createReportButton, the
        // dialog's default.
        button->setAutoDefault(false);
        // Searches and copies may throw, so a click runs inside guarded() with the button's own
        // failure text.
        connect(button, &QPushButton::clicked, this, [this, failure, command] {
            guarded(
                failure, [&] { (this->*command)(); }, ShowMessageText);
        });
        row->addWidget(button);
        return button;
    };
    QPushButton* create = add("createReportButton", "Skapa rapport", "edit-find",
                              "Det gick inte att skapa bildrapporten!", &ReportWindow::createReport);
    row->addWidget(asList_);
    row->addStretch();
    const QString notExported = "Det gick inte att exportera alla bilderna!";
    outputButtons_ = {
        add("htmlButton", "Exportera till HTML...", "document-export", notExported,
            &ReportWindow::exportHtml),
        add("slideShowButton", "Bildspel", "view-presentation", "Det gick inte att visa bilden!",
            &ReportWindow::showSlides),
        add("copyButton", "Kopiera bilderna till...", "edit-copy", notExported, &ReportWindow::copy)};
    for (QPushButton* button : std::as_const(outputButtons_))
        button->setEnabled(false);
    row->addSpacing(24);
    add("closeButton", "&Återgå", "go-previous", {}, &QDialog::reject);
    create->setDefault(true);
    return row;
}

void ReportWindow::connectViews()
{
    connect(asList_, &QCheckBox::toggled, this, &ReportWindow::changeView);
    connect(grid_, &ThumbnailGrid::activated, this, [this](ThumbnailId id) {
        if (const ReportHit* hit = find(id))
            openHit(*hit);
    });
    connect(grid_, &ThumbnailGrid::menuRequested, this, [this](ThumbnailId id, const QPoint& position) {
        if (const ReportHit* hit = find(id))
            showMenu(*hit, position);
    });
    // Queued, because the grid must not change while it takes its pictures in.
    connect(grid_, &ThumbnailGrid::loadFailed, this, [this](ThumbnailId id) {
        QMetaObject::invokeMethod(
            this, [this, id] { dropUnreadable(id); }, Qt::QueuedConnection);
    });
    // Lines are added in the order of hits_, so a row number is an index into it.
    connect(list_, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& line) { openHit(hits_[line.row()]); });

    if (!style_.listCanBeSaved)
        return;
    auto* save = new QAction("Spara lista till fil...", list_);
    save->setObjectName("saveList");
    connect(save, &QAction::triggered, this,
            [this] { guarded("Det gick inte att spara filen!", [this] { saveList(); }); });
    list_->addAction(save);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The key is passed on after the removal, so an edit field with the focus still gets it.
bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Not a shortcut, which an edit field with the focus would keep to itself.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        removeMarked();
    return QDialog::eventFilter(watched, event);
}

void ReportWindow::createReport()
{
    clearReport();
    grid_->setEmptyText(TranslateText("Uppdaterar bildrapporten, vänta..."));
    // Runs on a throw as well, so a failed search does not leave the waiting text behind.
    const auto restore = qScopeGuard([this] { grid_->setEmptyText(TranslateText(kInvitation)); });
    // Shows the count 0, disables the output buttons and repaints, so that the waiting text is
    // seen before the search blocks the window.
    append({});
    provider_->search([this](ReportHits hits) { append(std::move(hits)); });
}

void ReportWindow::clearReport()
{
    grid_->clear();
    list_->clear();
    hits_.clear();
}

void ReportWindow::append(ReportHits hits)
{
    // With 100 hits present and 5000 arriving, first is 100 and fillView() adds the hits 100 to
    // 5099.
    const std::size_t first = hits_.size();
    std::ranges::move(hits, std::back_inserter(hits_));
    fillView(first);
    showCount();
    // The search goes on without the event loop.
    views_->repaint();
}

void ReportWindow::showCount()
{
    setWindowTitle(QString("%1 %2 %3")
                       .arg(TranslateText(style_.title), TranslateText(style_.countText).trimmed(),
                            QString::number(hits_.size())));
    for (QPushButton* button : std::as_const(outputButtons_))
        button->setEnabled(!hits_.empty());
}

void ReportWindow::fillView(std::size_t first)
{
    const std::span fresh = std::span(hits_).subspan(first);
    if (asList_->isChecked()) {
        QStringList lines;
        for (const ReportHit& hit : fresh)
            lines << hit.line;
        return list_->addItems(lines);
    }
    std::vector<Thumbnail> thumbnails;
    for (const ReportHit& hit : fresh)
        thumbnails.push_back(hit.thumbnail);
    grid_->add(std::move(thumbnails));
    // The grid has given its new items their ids. They are copied back, so that a test on the id
    // finds the same pictures in hits_ and in the grid.
    for (std::size_t index = first; index < hits_.size(); ++index)
        hits_[index].thumbnail.id = grid_->items()[index].id;
}

void ReportWindow::changeView()
{
    grid_->clear();
    list_->clear();
    // With listClearsReport the switch to the list drops the hits, and the user has to create the
    // report again. The switch back to thumbnails keeps them, and fillView() then replaces their
    // old grid ids.
    if (asList_->isChecked() && style_.listClearsReport)
        hits_.clear();
    views_->setCurrentIndex(asList_->isChecked() ? 1 : 0);
    fillView(0);
    showCount();
}

// Turns the item's place in the grid's array into an index in hits_. The result is null for an id
// the grid does not have, and the pointer holds only until hits_ next changes.
const ReportHit* ReportWindow::find(ThumbnailId id) const
{
    const Thumbnail* item = grid_->find(id);
    return item ? &hits_[item - grid_->items().data()] : nullptr;
}

// The test is put to both copies of a thumbnail, in hits_ and in the grid, so it must judge by
// fields that are equal in both, such as the id.
void ReportWindow::removeWhere(const std::function<bool(const Thumbnail&)>& unwanted)
{
    std::erase_if(hits_, [&](const ReportHit& hit) { return unwanted(hit.thumbnail); });
    grid_->removeWhere(unwanted);
    if (asList_->isChecked()) {
        list_->clear();
        fillView(0);
    }
    showCount();
}

void ReportWindow::removeMarked()
{
    // The ids are collected before the removal changes the grid. In the list view the grid is
    // empty, so nothing is removed.
    QSet<ThumbnailId> marked;
    for (const Thumbnail& item : grid_->marked())
        marked << item.id;
    if (!marked.isEmpty())
        removeWhere([&](const Thumbnail& item) { return marked.contains(item.id); });
}

void ReportWindow::dropUnreadable(ThumbnailId id)
{
    const Thumbnail* item = grid_->find(id);
    // The call was queued, so the picture may be gone by now. A DICOM object keeps its place in
    // the report.
    if (!item || item->kind == ThumbnailKind::Dicom)
        return;
    // Copied, because item points into the grid and must not be used after the removal.
    const QString path = item->FileName;
    removeWhere([id](const Thumbnail& shown) { return shown.id == id; });
    ShowMessageText(TranslateText("Det uppstod ett fel vid inläsning av filen: ") + '\r' + path);
}

} // namespace orvand
