#pragma once
// Fetches and sorts the objects of one tab, and draws their icons, off the interface thread.
// Fetches run one at a time. The results may be read once the thread has finished.

#include "records/manager/TDicomImageManager.h"
#include "records/sources/SourceDialogs.h"

#include <QImage>
#include <QThread>

#include <atomic>

namespace orvand {

class TGetDICOMObjectsThread : public QThread, private SourceDialogs {
public:
    struct Result {
        DicomRecord record;
        QImage icon;
    };

    TGetDICOMObjectsThread(std::shared_ptr<TDicomImageManager> manager, QString patientId, QString imageType,
                           int imageCount);
    /// Cancels and waits.
    ~TGetDICOMObjectsThread() override;

    /// Breaks off the request in hand; there are no results, questions or messages after this.
    void cancel() { cancelled_ = true; }
    bool cancelled() const override { return cancelled_; }

    /// Newest first.
    std::vector<Result> fresimages;
    /// What the user is to be told. It waits until the end, so that a box holds up no source.
    QStringList messages;
    QString failure;

private:
    void run() override;
    void fetch();

    bool showsProgress() const override { return false; }
    void inform(const QString& text) override;
    bool ask(const QString& question) override;
    void balloon(const QString& title, const QString& text) override;

    std::shared_ptr<TDicomImageManager> manager_;
    const QString patientId_;
    const QString imageType_;
    const int imageCount_;
    const QString dateKeyword_;
    std::atomic<bool> cancelled_ = false;
    std::mutex messagesMutex_;
};

} // namespace orvand
