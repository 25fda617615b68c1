#include "records/manager/TGetDICOMObjectsThread.h"

#include "core/context/ModuleContext.h"
#include "records/dicom/DicomImageData.h"

#include <QtConcurrentMap>

namespace orvand {
namespace {

std::mutex oneFetchAtATime;

} // namespace

TGetDICOMObjectsThread::TGetDICOMObjectsThread(std::shared_ptr<TDicomImageManager> manager, QString patientId,
                                               QString imageType, int imageCount)
    : manager_(std::move(manager)), patientId_(std::move(patientId)), imageType_(std::move(imageType)),
      imageCount_(imageCount), dateKeyword_(manager_->context().startup.dicomDateAttribute)
{
    // The configuration can be read on this thread only.
    manager_->sources();
}

TGetDICOMObjectsThread::~TGetDICOMObjectsThread()
{
    cancel();
    wait();
}

void TGetDICOMObjectsThread::work()
{
    const std::scoped_lock lock(oneFetchAtATime);
    DicomRecords records = manager_->GetDICOMObjectsforThumbnails(patientId_, imageType_, imageCount_);
    for (const DicomRecord& record : records)
        fresimages.push_back({record});

    // A pool of its own, since drawing an icon may wait for a server.
    QThreadPool pool;
    QtConcurrent::blockingMap(&pool, fresimages, [this](Result& result) {
        const Use workerDialogs(*this);
        if (!cancelled())
            result.icon = result.record->GetIconGraphic();
    });

    // Sorted last, because a fetched object has dates that its query answer lacked.
    SortDicomObjects(records, dateKeyword_);
    QHash<DicomImageData*, qsizetype> places;
    for (const DicomRecord& record : records)
        places.insert(record.get(), places.size());
    std::ranges::sort(fresimages, {},
                      [&](const Result& result) { return places.value(result.record.get()); });
}

} // namespace orvand
