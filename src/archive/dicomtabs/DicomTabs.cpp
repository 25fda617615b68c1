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

} // namespace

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
    const QStringList modalities =
        db.texts("SELECT MODALITY FROM DICOMMODALITIES WHERE ALWAYSVISIBLE = 'T' ORDER BY MODALITY");
    std::vector<ArchiveTab> tabs;
    for (const DicomTab& tab : manager_->UpdateFlikar(patient.personNr, modalities, tabAttributes(db)))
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
    const auto place = std::ranges::find(fetches_, ended, &std::unique_ptr<Fetch>::get);
    const std::unique_ptr<Fetch> fetch = std::move(*place);
    fetches_.erase(place);
    delete fetch->statusform;
    if (fetch->thread.cancelled() || !fetch->grid)
        return;

    guarded("Det gick inte att skapa trådade DICOMObjekt!", [&] { addThumbnails(*fetch); });
    for (const QString& message : fetch->thread.messages)
        ShowMessageText(message);
    if (!fetch->thread.failure.isEmpty())
        ShowError(fetch->thread.failure);
}

void DicomTabs::addThumbnails(const Fetch& fetch) const
{
    const ModuleContext& context = manager_->context();
    const auto markers = analysisMarkers(context.ownConnection, fetch.patientNr);
    std::vector<Thumbnail> items;
    for (const auto& [record, icon] : fetch.thread.fresimages) {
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
