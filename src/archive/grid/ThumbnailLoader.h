#pragma once
// Decodes the pictures that a grid wants right now on worker threads, and keeps the most recent ones.
// Each new wish replaces the queue, so items that have scrolled out of view cost nothing.

#include "archive/grid/ThumbnailFiles.h"

#include <QCache>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <deque>
#include <mutex>
#include <vector>

namespace orvand {

class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    struct Wish {
        const Thumbnail* item;
        QSize box;
        /// From the picture itself, and not from its side file or icon.
        bool fullSize = false;
    };

    explicit ThumbnailLoader(QObject* parent);
    ~ThumbnailLoader() override;

    /// The most urgent first.
    void want(const std::vector<Wish>& wishes);
    /// Null when it is not in memory.
    QImage picture(ThumbnailId id) const;
    void forget(ThumbnailId id);
    void clear();

Q_SIGNALS:
    void arrived(const std::vector<orvand::ThumbnailId>& ids);
    /// These two come once per item, however often it is decoded.
    void missing(orvand::ThumbnailId id);
    void failed(orvand::ThumbnailId id, const QString& reason);

private:
    struct Job {
        ThumbnailId id = 0;
        quint64 ticket = 0;
        ThumbnailRequest request;
        ThumbnailResult result;
    };
    struct RecordJob {
        ThumbnailId id = 0;
        std::weak_ptr<UlvImageData> record;
        QSize box;
        bool fullSize = false;
    };

    void work();
    void collect();
    void drawNextRecord();
    void keep(ThumbnailId id, const QImage& picture);
    void report(ThumbnailId id, const ThumbnailResult& result);

    QCache<ThumbnailId, QImage> pictures_;
    /// The job whose result counts, for each item that is queued or being decoded.
    QHash<ThumbnailId, quint64> tickets_;
    quint64 lastTicket_ = 0;
    QSet<ThumbnailId> reported_;
    /// Records are shared with the editor and not thread-safe: they are drawn here, one per turn.
    std::deque<RecordJob> records_;
    QTimer* recordTimer_;

    std::mutex mutex_; ///< guards what follows, up to the pool
    std::deque<Job> queue_;
    std::vector<Job> done_;
    int workers_ = 0;
    bool collecting_ = false;
    QDeadlineTimer handOver_;
    QThreadPool pool_;
};

} // namespace orvand
