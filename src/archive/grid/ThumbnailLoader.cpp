/*
 * Turns a list of wanted thumbnails into pictures held in a cache limited by bytes. Files are
 * decoded by pool threads, which take jobs from a queue and post the results back to the loader's
 * own thread in batches. Dicom items skip the pool and are drawn on that thread, one per timer
 * turn. Both routes store the picture, announce it and then report a missing file or failure. A
 * ticket per item decides whether a result still counts, so forgetting an item need not stop a
 * worker. Cache and tickets belong to the loader's thread; the mutex guards what the workers
 * share.
 */
#include "archive/grid/ThumbnailLoader.h"

#include "platform/Error.h"
#include "records/images/Placeholders.h"
#include "records/images/UlvImageData.h"

namespace orvand {
namespace {

// 16 MiB, room for 256 pictures of 128 by 128 at 4 bytes a pixel.
constexpr qsizetype kCacheBytes = 16 << 20;
constexpr int kMostWorkers = 8;
/// Results are handed over in batches, since waking the interface thread costs as much as a small picture.
constexpr std::size_t kBatch = 16;
constexpr auto kLongestWait = std::chrono::milliseconds(4);

} // namespace

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent), pictures_(kCacheBytes), recordTimer_(new QTimer(this))
{
    // Leaves one processor to the interface: 4 give 3 workers, 16 give 8, and a single one still
    // gives 2.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 2, kMostWorkers));
    connect(recordTimer_, &QTimer::timeout, this, &ThumbnailLoader::drawNextRecord);
}

ThumbnailLoader::~ThumbnailLoader()
{
    // With the queue emptied, each worker stops after the picture in hand. They use the members of
    // this object, so they must finish before it is destroyed.
    clear();
    pool_.waitForDone();
}

void ThumbnailLoader::want(const std::vector<Wish>& wishes)
{
    // What is wanted at once must fit, or pictures in view would push each other out for ever.
    qsizetype needed = 0;
    // Small sides count as 128, so a box of 100 by 300 is reckoned as 128 * 300 * 4 = 153600
    // bytes.
    for (const Wish& wish : wishes)
        needed += qsizetype(std::max(wish.box.width(), 128)) * std::max(wish.box.height(), 128) * 4;
    pictures_.setMaxCost(std::max(kCacheBytes, needed));

    records_.clear();
    const std::scoped_lock lock(mutex_);
    // Jobs not yet started give up their tickets so that the loop below can queue them anew. A job
    // being decoded has left the queue and keeps its ticket, so its item is not decoded twice.
    for (const Job& job : queue_)
        if (tickets_.value(job.id) == job.ticket)
            tickets_.remove(job.id);
    queue_.clear();

    for (const auto& [item, box, fullSize] : wishes) {
        if (pictures_.object(item->id) || tickets_.contains(item->id))
            continue;
        if (item->kind == ThumbnailKind::Dicom) {
            records_.push_back({item->id, item->ImageData, box, fullSize});
            continue;
        }
        tickets_.insert(item->id, ++lastTicket_);
        queue_.push_back({.id = item->id,
                          .ticket = lastTicket_,
                          .request = {.fileName = item->FileName,
                                      .thumbFileName = item->ThumbFileName,
                                      .video = item->kind == ThumbnailKind::Video,
                                      .writeSideFile = item->skapaThumbnail && item->isStored(),
                                      .fullSize = fullSize,
                                      .box = box}});
    }
    // No more workers run than there are jobs: 3 jobs and none running start 3. The count is
    // raised here, under the lock, before a new worker can lower it.
    for (; workers_ < std::min<int>(pool_.maxThreadCount(), queue_.size()); ++workers_)
        pool_.start([this] { work(); });
    if (!records_.empty())
        recordTimer_->start(0);
}

QImage ThumbnailLoader::picture(ThumbnailId id) const
{
    const QImage* picture = pictures_.object(id);
    return picture ? *picture : QImage();
}

void ThumbnailLoader::forget(ThumbnailId id)
{
    pictures_.remove(id);
    // A job may stay queued or running, but without its ticket collect throws the result away.
    tickets_.remove(id);
    reported_.remove(id);
    std::erase_if(records_, [id](const RecordJob& job) { return job.id == id; });
}

void ThumbnailLoader::clear()
{
    pictures_.clear();
    tickets_.clear();
    reported_.clear();
    records_.clear();
    const std::scoped_lock lock(mutex_);
    queue_.clear();
}

void ThumbnailLoader::work()
{
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Decoding runs without the lock, so that want on the interface thread is not held up.
        lock.unlock();
        job.result = loadThumbnail(job.request);
        lock.lock();
        done_.push_back(std::move(job));
        // The timer starts out expired, so the first picture is handed over at once. An empty
        // queue also makes a result due, so the last ones are not left waiting.
        const bool due = queue_.empty() || done_.size() >= kBatch || handOver_.hasExpired();
        if (due && !std::exchange(collecting_, true))
            QMetaObject::invokeMethod(this, &ThumbnailLoader::collect, Qt::QueuedConnection);
    }
    // The lock is held from the test for an empty queue to this line, so want cannot add a job and
    // still count a worker that is about to end.
    --workers_;
}

void ThumbnailLoader::collect()
{
    std::vector<Job> jobs;
    {
        const std::scoped_lock lock(mutex_);
        // Swapping keeps the lock short, and the receivers below run without it and may call want
        // again.
        jobs.swap(done_);
        collecting_ = false;
        handOver_.setRemainingTime(kLongestWait);
    }
    // A missing ticket reads as 0, which no job has. If an item is changed while ticket 7 is
    // decoding and is wanted again as 8, only the result of 8 is kept.
    std::erase_if(jobs, [this](const Job& job) { return tickets_.value(job.id) != job.ticket; });

    std::vector<ThumbnailId> ids;
    for (const Job& job : jobs) {
        tickets_.remove(job.id);
        keep(job.id, pictureOrPlaceholder(job.request, job.result));
        ids.push_back(job.id);
    }
    // A receiver may show a dialog, and the grid may be gone when that closes.
    const QPointer<ThumbnailLoader> alive(this);
    Q_EMIT arrived(ids);
    for (const Job& job : jobs)
        if (alive)
            report(job.id, job.result);
}

void ThumbnailLoader::drawNextRecord()
{
    if (records_.empty())
        return recordTimer_->stop();
    // Copied and removed before anything is emitted, since a receiver may call want or clear and
    // so empty records_.
    const RecordJob job = records_.front();
    records_.pop_front();

    ThumbnailResult result;
    try {
        // If the record is gone, the picture stays null: the placeholder is shown and nothing is
        // reported.
        if (const auto record = job.record.lock())
            result.picture = job.fullSize ? record->GetGraphic() : record->GetIconGraphic();
    } catch (const std::exception& error) {
        result = {.state = ThumbnailResult::State::Failed, .reason = errorText(error)};
    }
    const QImage icon = result.picture.isNull() ? noPreviewPlaceholder() : result.picture;
    // A very flat picture can be rounded to nothing: 3000 by 10 in a box of 120 by 100 gives 120
    // by 0, which is raised to 120 by 1.
    keep(job.id, icon.scaled(icon.size().scaled(job.box, Qt::KeepAspectRatio).expandedTo({1, 1}),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Q_EMIT arrived({job.id});
    report(job.id, result);
}

void ThumbnailLoader::keep(ThumbnailId id, const QImage& picture)
{
    // A copy made on this thread: kept pictures would otherwise pin memory in the heap of every worker.
    pictures_.insert(id, new QImage(picture.copy()), picture.sizeInBytes());
}

void ThumbnailLoader::report(ThumbnailId id, const ThumbnailResult& result)
{
    using enum ThumbnailResult::State;
    if ((result.state != Missing && result.state != Failed) || reported_.contains(id))
        return;
    // Noted before the signal, so that a decoding set off by the receiver does not report the item
    // twice.
    reported_.insert(id);
    if (result.state == Missing)
        Q_EMIT missing(id);
    else
        Q_EMIT failed(id, result.reason);
}

} // namespace orvand
