#pragma once
// The archive's DICOM tabs: which there are, and the background fetch that fills the one shown.

#include "archive/tabs/TabProviders.h"

#include <QObject>

#include <list>

namespace orvand {

class TDicomImageManager;

class DicomTabs : public QObject, public DicomTabProvider {
public:
    explicit DicomTabs(std::shared_ptr<TDicomImageManager> manager);
    ~DicomTabs() override;

    bool reloadSources() override;
    std::vector<ArchiveTab> CreateDicomTabs(const ActivePatient& patient) override;
    void showTab(const ArchiveTab& tab, const ActivePatient& patient, ThumbnailGrid& grid) override;
    void leaveTab() override { AbortDicomFetch(); }
    bool IsDicomFetchRunning() const override;
    void AbortDicomFetch() override;
    QImage LoadDicomIconImage(const ActivePatient& patient, const QString& sopInstanceUid) override;

private:
    /// Each fetch has its own patient and cancel flag, so a late one cannot be taken for another.
    struct Fetch;

    void DicomFetchDone(const Fetch* ended);
    void addThumbnails(const Fetch& fetch) const;

    std::shared_ptr<TDicomImageManager> manager_;
    std::list<std::unique_ptr<Fetch>> fetches_;
};

} // namespace orvand
