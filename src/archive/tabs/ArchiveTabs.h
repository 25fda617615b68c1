#pragma once
// The open patient's tabs: which there are, which one is shown, and what the grid holds for it.

#include "archive/tabs/TabCatalog.h"
#include "archive/tabs/TabProviders.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <future>
#include <map>
#include <memory>
#include <optional>

namespace orvand {

class ArchivePanel;
class ConnectionThread;
struct ModuleContext;

class ArchiveTabs : public QObject {
public:
    /// TopFirst reads the end of a long tab a moment later, so that its top is drawn at once.
    enum class Filling { Whole, TopFirst };

    ArchiveTabs(ModuleContext& context, const std::optional<ActivePatient>& patient, ArchivePanel& panel);
    ~ArchiveTabs() override;

    const std::vector<ArchiveTab>& tabs() const { return tabs_; }
    int activeIndex() const { return active_; }
    const ArchiveTab* active() const { return active_ < 0 ? nullptr : &tabs_[active_]; }
    /// The next visible tab in that direction, wrapping round.
    int neighbour(int direction) const;

    /// Builds the tabs anew and empties the grid. Without a patient only the fixed tabs remain. The tab
    /// that was shown stays shown, wherever it is now; where it is gone or hidden, the first visible one.
    /// `keep` as for deleteAllPictures.
    void rebuild(bool preferTempTab, const QStringList& keep = {});
    /// Empties the shown tab and makes another one active, without filling it.
    void activate(int index);
    /// Fills the active tab. What is in the grid but not in the archive stays.
    void fill(Filling filling);
    void finishFilling();
    /// Empties the shown tab, and forgets what was parked on the others and the counts still to come.
    /// The temporary files of the pictures fetched are deleted, but not those that `keep` names.
    void deleteAllPictures(const QStringList& keep = {});
    /// The same, and shows no tabs until the next rebuild: their captions and counts are one patient's.
    void blank();
    /// Counts the pictures and videos again.
    void recount();
    /// Starts counting the open patient's pictures on a connection of its own while she is opened here,
    /// for the next recount to take. Nothing starts while the host's connection holds changes that the
    /// other could not see.
    void countAhead();
    /// Lets the next recount count anew, when what was counted ahead may be out of date.
    void forgetCountAhead() { countedAhead_ = {}; }
    /// All of the patient's pictures, as the last count since the rebuild found them.
    std::optional<int> countedPictures() const { return countedPictures_; }
    /// Asks the sources again, which may add and remove tabs. The grid keeps what it has.
    void recountDicom();

    /// Moves a thumbnail to another tab on screen only, until the next rebuild.
    void park(ThumbnailId id, int target);
    void chooseBackground();

    std::unique_ptr<DicomTabProvider> dicom;
    std::unique_ptr<GroupingTabProvider> groupings;

private:
    void append(const std::function<std::vector<ArchiveTab>()>& create, bool dicomSide);
    bool reloadSources();
    void appendDicomTabs();
    void replaceDicomTabs(int first, std::vector<ArchiveTab> counted);
    void hideTabs();
    /// Where the tab at `index` of `former` is now, or -1 where it is gone: another workstation may have
    /// added, deleted or hidden a tab before it.
    int placeNow(const std::vector<ArchiveTab>& former, int index) const;
    void chooseActive(bool preferTempTab);
    void showBadges();
    PatientCounts readCounts();
    void leaveContent();
    void emptyShownTab(const QStringList& keep = {});
    void addVideos();
    void addPictures(std::optional<int> atMost);
    void addStored(std::vector<Thumbnail> items);
    void fillFromSources();
    void showGrouping();
    void recover(ThumbnailId id);
    void reportUnreadable(ThumbnailId id, const QString& reason);
    std::vector<Thumbnail> parkedInGrid() const;

    ModuleContext& context_;
    const std::optional<ActivePatient>& patient_;
    ArchivePanel& panel_;
    ThumbnailGrid& grid_;
    std::vector<ArchiveTab> tabs_;
    int active_ = 0;
    std::optional<int> countedPictures_;
    std::unique_ptr<ConnectionThread> counter_;
    /// Of the patient with this number.
    std::pair<int, std::future<PatientCounts>> countedAhead_;
    /// Parked thumbnails wait here, by tab, and are known by their ids while their tab is shown.
    std::map<int, std::vector<Thumbnail>> parked_;
    QSet<ThumbnailId> parkedIds_;
    QSet<ThumbnailId> recovered_;
    QTimer rest_;
    int timesLeft_ = 0;
    bool reporting_ = false;
};

} // namespace orvand
