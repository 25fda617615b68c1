#pragma once
// Fetches and sorts the objects of one tab, and draws their icons, off the interface thread.
// Fetches run one at a time. The results may be read once the thread has finished.

#include "records/manager/SourceThread.h"
#include "records/manager/TDicomImageManager.h"

#include <QImage>

namespace orvand {

class TGetDICOMObjectsThread : public SourceThread {
public:
    struct Result {
        DicomRecord record;
        QImage icon;
    };

    TGetDICOMObjectsThread(std::shared_ptr<TDicomImageManager> manager, QString patientId, QString imageType,
                           int imageCount);
    /// Cancels and waits.
    ~TGetDICOMObjectsThread() override;

    /// Newest first.
    std::vector<Result> fresimages;

private:
    void work() override;

    std::shared_ptr<TDicomImageManager> manager_;
    const QString patientId_;
    const QString imageType_;
    const int imageCount_;
    const QString dateKeyword_;
};

} // namespace orvand
