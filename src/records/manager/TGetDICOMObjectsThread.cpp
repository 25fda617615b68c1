#include "records/manager/TGetDICOMObjectsThread.h"

#include "core/context/ModuleContext.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "records/dicom/DicomImageData.h"

#include <QtConcurrentMap>

#include <future>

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

void TGetDICOMObjectsThread::run()
{
    const std::scoped_lock lock(oneFetchAtATime);
    try {
        fetch();
    } catch (const std::exception& error) {
        fresimages.clear();
        failure =
            TranslateText("An error occurred while retrieving DICOMObjects") + "!\r\r" + errorText(error);
    }
}

void TGetDICOMObjectsThread::fetch()
{
    const Use dialogs(*this);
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

void TGetDICOMObjectsThread::inform(const QString& text)
{
    const std::scoped_lock lock(messagesMutex_);
    if (!messages.contains(text))
        messages.append(text);
}

bool TGetDICOMObjectsThread::ask(const QString& question)
{
    // Never a blocking call: the interface thread may be waiting for this one to end.
    const auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    QMetaObject::invokeMethod(
        this, [this, answer, question] { answer->set_value(!cancelled() && current().ask(question)); },
        Qt::QueuedConnection);
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (cancelled())
            return false;
    return future.get();
}

void TGetDICOMObjectsThread::balloon(const QString& title, const QString& text)
{
    QMetaObject::invokeMethod(
        this, [title, text] { current().balloon(title, text); }, Qt::QueuedConnection);
}

} // namespace orvand
