/*
 * Creates a grouping's page and wires its panels to the archive, the menus and the hooks. Files
 * are listed and arranged before the page is handed over, whereas DICOM objects come from a
 * background thread and are filled in when it ends. Work that may open a dialog is put off until
 * the current event is done, so it has to cope with a page or patient that has changed meanwhile.
 */
#include "archive/groupings/tab/GroupingTabs.h"

#include "archive/Archive.h"
#include "archive/groupings/GroupingRows.h"
#include "archive/groupings/tab/GroupingFetch.h"
#include "archive/groupings/tab/GroupingMenus.h"
#include "archive/groupings/tab/PanelPictures.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/settings/SettingDeclarations.h"

namespace orvand {

GroupingTabs::GroupingTabs(Archive& archive, std::shared_ptr<TDicomImageManager> manager,
                           GroupingMenus& menus, GroupingHooks hooks)
    : archive_(archive), manager_(std::move(manager)), menus_(menus), hooks_(std::move(hooks))
{
}

// Gives null when the grouping cannot be loaded; otherwise the caller owns the page. Until the
// release at the end the `unique_ptr` holds it, so an exception while filling deletes it.
GroupingPage* GroupingTabs::createPage(const ArchiveTab& tab, const ActivePatient& patient)
{
    const ModuleContext& context = archive_.context();
    const auto grouping = loadGrouping(context.ownConnection, tab.groupingId);
    if (!grouping)
        return nullptr;

    auto page = std::make_unique<GroupingView>(*grouping, patient.patientNr, tab.dicomSide);
    page->setScaling(context.startup.scaleGroupingsAutomatically);
    // Only a starting value: the first arrangement turns to rows if the grouping has any, even
    // when the stored choice is vertical.
    page->setHorizontal(settings::groupsInRows.isOn());
    if (tab.dicomSide) {
        startFetch(*page, patient);
    } else {
        fillWithFiles(*page, patient.patientNr, context);
        page->ArrangeImageGroups();
    }

    for (GroupPanelView* panel : page->panels())
        connectPanel(*page, *panel);
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page.get(), &QWidget::customContextMenuRequested, this,
            [this, page = page.get()](const QPoint& position) {
                Q_EMIT archive_.grid().backgroundMenuRequested(page->mapToGlobal(position));
            });
    return page.release();
}

void GroupingTabs::startFetch(GroupingView& page, const ActivePatient& patient)
{
    // The id is remembered even if no fetch follows. Opening groupings 4, 4 and 7 in turn calls
    // the hook for the first 4 and for 7, but not for the repeated 4.
    if (std::exchange(lastDicomGrouping_, page.groupingId()) != page.groupingId() && hooks_.beginDicomSeries)
        hooks_.beginDicomSeries();
    if (!archive_.context().startup.dicomAvailable || page.panels().isEmpty())
        return;
    // Each fetch fills the page that it was started for, so a late one cannot reach another patient.
    auto* fetch = new GroupingFetch(manager_, patient.personNr, this);
    // Closing the page cancels its fetch, but the thread object lives on until `finish` or this
    // object's destructor disposes of it.
    connect(&page, &QObject::destroyed, fetch, &SourceThread::cancel);
    const auto finish = [this, fetch, page = QPointer(&page)] {
        // Ownership passes from the parent to the `unique_ptr`, which deletes the fetch on every
        // way out, also when the page is gone. The fetch's destructor waits for the thread to end.
        fetch->setParent(nullptr);
        const std::unique_ptr<GroupingFetch> ended(fetch);
        if (page)
            showFetched(*page, *ended);
    };
    // Queued, so that `finish` runs on this object's thread, where widgets may be touched, and not
    // before `createPage` has returned to the event loop.
    connect(fetch, &QThread::finished, this, finish, Qt::QueuedConnection);
    page.setFetching(true);
    fetch->start();
}

void GroupingTabs::showFetched(GroupingView& page, const GroupingFetch& fetch)
{
    page.setFetching(false);
    guarded("Det gick inte att hämta DICOM-bilderna!", [&] {
        // Filling comes before arranging, which chooses among the pictures that the panels list by
        // then.
        fillWithDicomObjects(page, fetch.records, page.patient(), archive_.context());
        page.ArrangeImageGroups();
    });
    fetch.showMessages();
}

void GroupingTabs::connectPanel(GroupingView& page, GroupPanelView& panel)
{
    const PanelTarget target = page.targetOf(panel);
    connect(&panel, &GroupPanelView::pressed, &archive_.grid(), &ThumbnailGrid::clearSelection);
    connect(&panel, &GroupPanelView::pictureChosen, this, [this, &page, &panel] {
        if (archive_.context().startup.autoChooseAllFromDate)
            page.showSameDate(panel);
    });
    connect(&panel, &GroupPanelView::menuRequested, this,
            [this, &page, &panel](const QPoint& position) { menus_.popUp(page, panel, position); });
    // On the DICOM side the list has a menu of its own for the date; for files the signal is
    // passed on as `menuRequested`, so the list opens the same menu as the panel.
    if (page.isDicomSide())
        connect(&panel, &GroupPanelView::listMenuRequested, &menus_, &GroupingMenus::popUpDicomDates);
    else
        connect(&panel, &GroupPanelView::listMenuRequested, &panel, &GroupPanelView::menuRequested);
    connect(&panel, &GroupPanelView::activated, this, [this, &page, &panel] {
        // The picture is copied now, as the panel may show another one by the time the work runs;
        // the page is held weakly because it may be closed first.
        afterEvent([this, page = QPointer(&page), picture = *panel.shown()] { open(page, picture); });
    });
    connect(&panel, &GroupPanelView::filesDropped, this, [this, target](const QStringList& paths) {
        afterEvent([=, this] { hooks_.storeFiles(target, paths); });
    });
    connect(&panel, &GroupPanelView::thumbnailDropped, this, [this, target](const Thumbnail& item) {
        afterEvent([=, this] { hooks_.storeThumbnail(target, item); });
    });
}

void GroupingTabs::afterEvent(const std::function<void()>& work)
{
    // A question cannot be answered during a drag, and the panel may be gone when a window closes.
    QMetaObject::invokeMethod(
        this, [work] { guarded("Följande fel har uppstått: ", work); }, Qt::QueuedConnection);
}

void GroupingTabs::open(const QPointer<GroupingView>& page, const Thumbnail& picture)
{
    // The call was queued, and another patient may have been opened since.
    if (picture.PatientNr != archive_.patientNr())
        return;
    if (picture.kind != ThumbnailKind::Dicom)
        return archive_.ShowPictureInEditor(picture.PatientNr, picture.LopNr);

    const EditorOutcome outcome = ShowEditor(archive_.hooks().createEditor, picture);
    // The page may have closed while the editor was open, and then there is nothing to update. All
    // panels are told, since one picture can be listed in several. Any outcome but a deletion
    // redraws it.
    for (GroupPanelView* panel : page ? page->panels() : QList<GroupPanelView*>()) {
        if (outcome == EditorOutcome::Deleted)
            panel->removePicture(picture);
        else
            panel->reloadPicture(picture);
    }
}

} // namespace orvand
