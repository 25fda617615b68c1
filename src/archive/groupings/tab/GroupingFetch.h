#pragma once
// Fetches a patient's DICOM objects for a grouping's panels, so that a slow server holds up no window.

#include "records/manager/SourceThread.h"
#include "records/manager/TDicomImageManager.h"

namespace orvand {

class GroupingFetch : public SourceThread {
public:
    GroupingFetch(std::shared_ptr<TDicomImageManager> manager, QString patientId, QObject* parent)
        : manager_(std::move(manager)), patientId_(std::move(patientId))
    {
        setParent(parent);
        // The configuration can be read on this thread only.
        manager_->sources();
    }

    ~GroupingFetch() override
    {
        cancel();
        wait();
    }

    /// May be read once the thread has finished.
    DicomRecords records;

private:
    void work() override { records = manager_->GetDicomDataSets(patientId_); }

    std::shared_ptr<TDicomImageManager> manager_;
    const QString patientId_;
};

} // namespace orvand
