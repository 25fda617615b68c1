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

SearchItems tabAttributes(Connection& db)
{
    SearchItems items;
    for (const Row& row : db.rows("SELECT * FROM DICOMTAGS WHERE CREATEFLIK = 'T' ORDER BY TAGNAME, LOPNR")) {
        const auto item = SearchItem::parse(QString("%1¤%2¤&%3¤%4¤")
                                                .arg(row.text("GROUPID"), row.text("ITEMID"),
                                                     row.text("FLIKURVAL1"), row.text("FLIKURVAL2")));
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
        Marker& marker = markers[row.text("SOPINSTANCEUID")];
        if (marker != Marker::Prognosis)
            marker = row.text("ISPROGNOS") == "B" ? Marker::Prognosis : Marker::Analysed;
    }
    return markers;
} catch (const DatabaseError&) {
    return {};
}

template <typename T>
std::unique_ptr<T> take(std::list<std::unique_ptr<T>>& list, const T* wanted)
{
    const auto place = std::ranges::find(list, wanted, &std::unique_ptr<T>::get);
    std::unique_ptr<T> taken = std::move(*place);
    list.erase(place);
    return taken;
}

} // namespace

class DicomTabs::ServerCount : public SourceThread {
public:
    ServerCount(const ImageMultiHandler& sources, QString patientId, DicomTabPlan tabPlan)
        : plan(std::move(tabPlan)), sources_(sources), patientId_(std::move(patientId))
    {
    }
    ~ServerCount() override
    {
        cancel();
        wait();
    }

    const DicomTabPlan plan;
    std::vector<ImageType> types;

private:
    void work() override
    {
        types = sources_.imageTypesFrom(ImageMultiHandler::Kind::Servers, patientId_, plan.items());
    }

    const ImageMultiHandler& sources_;
    const QString patientId_;
};

struct DicomTabs::Fetch {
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
    DicomTabs::stopCounting();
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
    folderTypes_ = sources.imageTypesFrom(ImageMultiHandler::Kind::Folders, id, plan.items());
    if (std::exchange(countedId_, id) != id || !sources.connectsToServers())
        serverTypes_.clear();

    stopCounting();
    if (sources.connectsToServers()) {
        ServerCount* count = counts_.emplace_back(std::make_unique<ServerCount>(sources, id, plan)).get();
        connect(
            count, &QThread::finished, this, [this, count] { countDone(count); }, Qt::QueuedConnection);
        count->start();
    }
    return tabsOf(plan);
}

void DicomTabs::stopCounting()
{
    for (const auto& count : counts_)
        count->cancel();
}

void DicomTabs::countDone(const ServerCount* ended)
{
    const std::unique_ptr<ServerCount> count = take(counts_, ended);
    if (count->cancelled())
        return;
    serverTypes_ = std::move(count->types);
    guarded(
        "Följande fel har uppstått: ", [&] { counted(tabsOf(count->plan)); }, ShowMessageText);
    count->showMessages();
}

std::vector<ArchiveTab> DicomTabs::tabsOf(const DicomTabPlan& plan) const
{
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
    connect(fetch->statusform, &QDialog::rejected, &fetch->thread, [fetch] { fetch->thread.cancel(); });
    connect(
        &fetch->thread, &QThread::finished, this, [this, fetch] { DicomFetchDone(fetch); },
        Qt::QueuedConnection);
    fetch->statusform->show();
    fetch->thread.start();
}

bool DicomTabs::IsDicomFetchRunning() const
{
    return std::ranges::any_of(fetches_, [](const auto& fetch) { return !fetch->thread.cancelled(); });
}

void DicomTabs::AbortDicomFetch()
{
    for (const auto& fetch : fetches_) {
        fetch->thread.cancel();
        if (fetch->statusform)
            fetch->statusform->hide();
    }
}

void DicomTabs::DicomFetchDone(const Fetch* ended)
{
    const std::unique_ptr<Fetch> fetch = take(fetches_, ended);
    delete fetch->statusform;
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
        item.marker = markers.value(record->text(tags::SOPInstanceUID), Marker::None);
    }
    fetch.grid->add(std::move(items));
}

QImage DicomTabs::LoadDicomIconImage(const ActivePatient& patient, const QString& sopInstanceUid)
{
    return manager_->LoadDicomIconImage(patient.personNr, sopInstanceUid);
}

} // namespace orvand
