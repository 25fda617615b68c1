#pragma once
// The archive's DICOM tabs: which there are, and the background fetch that fills the one shown.
// Servers are counted in the background too, so that a silent one holds up no patient.

#include "archive/tabs/TabProviders.h"
#include "records/sources/SearchItem.h"

#include <QObject>

#include <list>

namespace orvand {

class TDicomImageManager;
struct DicomTabPlan;

class DicomTabs : public QObject, public DicomTabProvider {
public:
    explicit DicomTabs(std::shared_ptr<TDicomImageManager> manager);
    ~DicomTabs() override;

    bool reloadSources() override;
    std::vector<ArchiveTab> CreateDicomTabs(const ActivePatient& patient) override;
    void stopLookups() override;
    void showTab(const ArchiveTab& tab, const ActivePatient& patient, ThumbnailGrid& grid) override;
    void leaveTab() override { AbortDicomFetch(); }
    bool IsDicomFetchRunning() const override;
    void AbortDicomFetch() override;
    void LoadDicomIconImage(const ActivePatient& patient, const QString& sopInstanceUid,
                            std::function<void(const QImage&)> loaded) override;

private:
    /// Each fetch has its own patient and cancel flag, so a late one cannot be taken for another.
    struct Fetch;
    class Lookup;

    std::vector<ArchiveTab> tabsOf(const DicomTabPlan& plan) const;
    /// `work` runs on a thread of its own, and `done` on this one afterwards.
    void lookUp(std::function<void()> work, std::function<void()> done);
    void DicomFetchDone(const Fetch* ended);
    void addThumbnails(const Fetch& fetch) const;

    std::shared_ptr<TDicomImageManager> manager_;
    std::list<std::unique_ptr<Fetch>> fetches_;
    std::list<std::unique_ptr<Lookup>> lookups_;
    /// Whose the image types are. Her servers' last answer keeps the tabs in place over a rebuild.
    QString countedId_;
    std::vector<ImageType> folderTypes_;
    std::vector<ImageType> serverTypes_;
};

} // namespace orvand
