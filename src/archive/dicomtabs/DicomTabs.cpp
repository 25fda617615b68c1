/*
 * Makes a patient's DICOM tabs and fills the shown one with thumbnails, while servers are asked on
 * threads of their own. CreateDicomTabs answers at once from the folders and the servers' last
 * known counts; a Lookup then asks the servers again and passes the new tabs to counted(). showTab
 * starts a Fetch, whose images reach the grid through DicomFetchDone. Both kinds of work stay in a
 * list until their queued finished signal arrives, and cancelled work is discarded there.
 */
#include "archive/dicomtabs/DicomTabs.h"

#include "archive/dicomtabs/TfrmStatusDICOM.h"
#include "archive/grid/ThumbnailGrid.h"
#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "platform/database/Connection.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TGetDICOMObjectsThread.h"

#include <QPointer>

#include <algorithm>

namespace orvand {
namespace {

using Kind = ImageMultiHandler::Kind;

SearchItems tabAttributes(Connection& db)
{
    SearchItems items;
    for (const Row& row : db.rows("SELECT * FROM DICOMTAGS WHERE CREATEFLIK = 'T' ORDER BY TAGNAME, LOPNR")) {
        // All four values go into one arg() call, so a "%1" inside a value is not taken for a
        // placeholder.
        const auto item = SearchItem::parse(QString("%1¤%2¤&%3¤%4¤")
                                                .arg(row.text("GROUPID"), row.text("ITEMID"),
                                                     row.text("FLIKURVAL1"), row.text("FLIKURVAL2")));
        // The first row of a tag wins, which is the one with the lowest LOPNR when the rows share
        // a TAGNAME. Rows that cannot be parsed are left out.
        if (item && std::ranges::count(items, item->tag, &SearchItem::tag) == 0)
            items.push_back(*item);
    }
    return items;
}

/// By SOP instance UID. Without them the thumbnails are merely grey.
QHash<QString, Marker> analysisMarkers(Connection& db, int patientNr)
try {
    QHash<QString, Marker> markers;
    for (const Row& row :
         db.rows("SELECT D.SOPINSTANCEUID, A.ISPROGNOS FROM DICOMBILDER D JOIN PATANALYSER A "
                 "ON A.PATIENTNR = D.PATIENTNR AND A.BILDNR = D.LOPNR WHERE D.PATIENTNR = :patient",
                 {{"patient", patientNr}})) {
        // A new entry starts as Marker::None. An object can have several analyses, and one
        // prognosis outranks the rest whatever the row order: "B" followed by another value stays
        // Prognosis.
        Marker& marker = markers[row.text("SOPINSTANCEUID")];
        if (marker != Marker::Prognosis)
            marker = row.text("ISPROGNOS") == "B" ? Marker::Prognosis : Marker::Analysed;
    }
    return markers;
} catch (const DatabaseError&) {
    return {};
}

// Moves the entry that owns `wanted` out of the list, so that it is destroyed when the caller's
// scope ends. The entry must still be in the list; the finish handlers rely on being called once
// for each thread.
template <typename T>
std::unique_ptr<T> take(std::list<std::unique_ptr<T>>& list, const T* wanted)
{
    const auto place = std::ranges::find(list, wanted, &std::unique_ptr<T>::get);
    std::unique_ptr<T> taken = std::move(*place);
    list.erase(place);
    return taken;
}

} // namespace

class DicomTabs::Lookup : public SourceThread {
public:
    explicit Lookup(std::function<void()> work) : work_(std::move(work)) {}
    ~Lookup() override
    {
        // The wait belongs in this destructor and not in the base class: the thread may still be
        // running work_, which is destroyed right after this body.
        cancel();
        wait();
    }

private:
    void work() override { work_(); }

    const std::function<void()> work_;
};

struct DicomTabs::Fetch {
    // The status window's parent may already have deleted it. The QPointer is null then, and
    // deleting null does nothing.
    ~Fetch() { delete statusform; }

    int patientNr;
    QPointer<ThumbnailGrid> grid;
    QPointer<TfrmStatusDICOM> statusform;
    TGetDICOMObjectsThread thread;
};

DicomTabs::DicomTabs(std::shared_ptr<TDicomImageManager> manager) : manager_(std::move(manager)) {}

DicomTabs::~DicomTabs()
{
    // All of them before any is waited for, since they run one after the other.
    DicomTabs::AbortDicomFetch();
    DicomTabs::stopLookups();
}

bool DicomTabs::reloadSources()
{
    manager_->LoadDicomServerConfiguration();
    return !manager_->sources().m_handlers().empty();
}

std::vector<ArchiveTab> DicomTabs::CreateDicomTabs(const ActivePatient& patient)
{
    Connection& db = manager_->context().ownConnection;
    if (!checkIfTableExists(db, "DICOMMODALITIES"))
        return {};
    const DicomTabPlan plan{
        db.texts("SELECT MODALITY FROM DICOMMODALITIES WHERE ALWAYSVISIBLE = 'T' ORDER BY MODALITY"),
        tabAttributes(db)};
    const ImageMultiHandler& sources = manager_->sources();
    const QString id = patient.personNr;
    // Folders are read on the calling thread, so their images are counted in the tabs returned
    // below.
    folderTypes_ = sources.imageTypesFrom(Kind::Folders, id, plan.items());
    // The exchange stores the new id and compares the old one in a single step. Another patient's
    // server counts must not show up in these tabs.
    if (std::exchange(countedId_, id) != id || !sources.connectsToServers())
        serverTypes_.clear();

    // Needed even when there are no servers to ask, since a late answer for the former patient
    // would otherwise overwrite serverTypes_.
    stopLookups();
    if (sources.connectsToServers()) {
        // Shared by both functions without a lock: the second one runs after the thread has
        // finished. `sources` is held by reference, which works because lookups_ is declared after
        // manager_ and is therefore destroyed, and waited for, before it.
        const auto types = std::make_shared<std::vector<ImageType>>();
        lookUp(
            [&sources, types, id, plan] { *types = sources.imageTypesFrom(Kind::Servers, id, plan.items()); },
            [this, types, plan] {
                serverTypes_ = std::move(*types);
                counted(tabsOf(plan));
            });
    }
    return tabsOf(plan);
}

void DicomTabs::stopLookups()
{
    // This sets the cancel flags and removes nothing, because destroying a Lookup would block
    // until its thread ends. The entries leave the list in their own finish handler.
    for (const auto& lookup : lookups_)
        lookup->cancel();
}

void DicomTabs::lookUp(std::function<void()> work, std::function<void()> done)
{
    Lookup* started = lookups_.emplace_back(std::make_unique<Lookup>(std::move(work))).get();
    const auto finish = [this, started, done] {
        const std::unique_ptr<Lookup> lookup = take(lookups_, started);
        if (lookup->cancelled())
            return;
        guarded("Följande fel har uppstått: ", done, ShowMessageText);
        lookup->showMessages();
    };
    // Queued, so that the handler runs on this object's thread, where it may change lookups_ and
    // delete the Lookup. It is connected before the start so that a quick end is not missed.
    connect(started, &QThread::finished, this, finish, Qt::QueuedConnection);
    started->start();
}

std::vector<ArchiveTab> DicomTabs::tabsOf(const DicomTabPlan& plan) const
{
    // A copy is extended, so serverTypes_ itself keeps nothing but the servers' answer.
    std::vector<ImageType> types = serverTypes_;
    types.insert(types.end(), folderTypes_.begin(), folderTypes_.end());
    std::vector<ArchiveTab> tabs;
    for (const DicomTab& tab : manager_->UpdateFlikar(plan, std::move(types)))
        tabs.push_back({.kind = tab.alwaysVisible ? TabKind::DicomModality : TabKind::DicomAttribute,
                        .name = tab.imageType,
                        .caption = tab.caption,
                        .dicomSide = true,
                        .pictures = tab.count});
    return tabs;
}

void DicomTabs::showTab(const ArchiveTab& tab, const ActivePatient& patient, ThumbnailGrid& grid)
{
    // The former fetch is only told to stop and may overlap with the new one for a while. Each has
    // its own entry in fetches_.
    AbortDicomFetch();
    if (tab.pictures <= 0)
        return;
    Fetch* fetch =
        fetches_
            .emplace_back(new Fetch{patient.patientNr,
                                    &grid,
                                    new TfrmStatusDICOM(tab.name.trimmed(), grid.window()),
                                    {manager_, patient.personNr, tab.name.trimmed(), tab.pictures}})
            .get();
    // The raw pointer stays valid in these handlers: the list owns the Fetch until DicomFetchDone
    // takes it out, and the window is deleted no later than the Fetch.
    connect(fetch->statusform, &QDialog::rejected, &fetch->thread, [fetch] { fetch->thread.cancel(); });
    connect(
        &fetch->thread, &QThread::finished, this, [this, fetch] { DicomFetchDone(fetch); },
        Qt::QueuedConnection);
    fetch->statusform->show();
    fetch->thread.start();
}

bool DicomTabs::IsDicomFetchRunning() const
{
    // A cancelled fetch no longer counts, even while its thread is still coming to an end.
    return std::ranges::any_of(fetches_, [](const auto& fetch) { return !fetch->thread.cancelled(); });
}

void DicomTabs::AbortDicomFetch()
{
    for (const auto& fetch : fetches_) {
        fetch->thread.cancel();
        // Hidden at once, as the thread may take a while to stop; DicomFetchDone deletes the
        // window later.
        if (fetch->statusform)
            fetch->statusform->hide();
    }
}

void DicomTabs::DicomFetchDone(const Fetch* ended)
{
    const std::unique_ptr<Fetch> fetch = take(fetches_, ended);
    delete fetch->statusform;
    // The grid may have been closed during the fetch, in which case its QPointer is null and the
    // images are dropped.
    if (fetch->thread.cancelled() || !fetch->grid)
        return;

    guarded("Det gick inte att skapa trådade DICOMObjekt!", [&] { addThumbnails(*fetch); });
    fetch->thread.showMessages();
}

void DicomTabs::addThumbnails(const Fetch& fetch) const
{
    const ModuleContext& context = manager_->context();
    const auto markers = analysisMarkers(context.ownConnection, fetch.patientNr);
    // An object that was stored from this tab while the fetch ran has its thumbnail already.
    QSet<QString> shown;
    for (const Thumbnail& item : fetch.grid->items())
        if (item.isStored())
            shown.insert(item.sopInstanceUid());
    std::vector<Thumbnail> items;
    for (const auto& [record, icon] : fetch.thread.fresimages) {
        if (shown.contains(record->text(tags::SOPInstanceUID)))
            continue;
        Thumbnail& item = items.emplace_back(dicomThumbnail(record, context.startup.dicomDateAttribute));
        item.PatientNr = fetch.patientNr;
        item.icon = icon;
        // An object without an analysis is not in the hash and gets Marker::None.
        item.marker = markers.value(record->text(tags::SOPInstanceUID), Marker::None);
    }
    fetch.grid->add(std::move(items));
}

void DicomTabs::LoadDicomIconImage(const ActivePatient& patient, const QString& sopInstanceUid,
                                   std::function<void(const QImage&)> loaded)
{
    // The configuration can be read on this thread only.
    manager_->sources();
    const auto icon = std::make_shared<QImage>();
    // This shares lookups_ with the server counts, so stopLookups, and with it a rebuild of the
    // tabs, cancels it too. `loaded` is then never called.
    lookUp([this, icon, id = patient.personNr,
            sopInstanceUid] { *icon = manager_->LoadDicomIconImage(id, sopInstanceUid); },
           [icon, loaded] { loaded(*icon); });
}

} // namespace orvand
