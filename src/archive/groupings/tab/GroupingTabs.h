#pragma once
// Builds and fills the page of a grouping's tab, and acts on what the user does with its panels.

#include "archive/groupings/tab/GroupingView.h"

#include <functional>

namespace orvand {

class Archive;
class GroupingFetch;
class GroupingMenus;
class TDicomImageManager;

/// What the features that add pictures do for a grouping.
struct GroupingHooks {
    std::function<void(const PanelTarget&, const QStringList& paths)> storeFiles{};
    std::function<void(const PanelTarget&, const Thumbnail&)> storeThumbnail{};
    /// Another grouping of DICOM objects is shown: what is added to it belongs to another series.
    std::function<void()> beginDicomSeries{};
};

class GroupingTabs : public QObject, public GroupingTabProvider {
public:
    GroupingTabs(Archive& archive, std::shared_ptr<TDicomImageManager> manager, GroupingMenus& menus,
                 GroupingHooks hooks);

    GroupingPage* createPage(const ArchiveTab& tab, const ActivePatient& patient) override;

private:
    void startFetch(GroupingView& page, const ActivePatient& patient);
    void showFetched(GroupingView& page, const GroupingFetch& fetch);
    void connectPanel(GroupingView& page, GroupPanelView& panel);
    void open(const QPointer<GroupingView>& page, const Thumbnail& picture);
    void afterEvent(const std::function<void()>& work);

    Archive& archive_;
    std::shared_ptr<TDicomImageManager> manager_;
    GroupingMenus& menus_;
    GroupingHooks hooks_;
    int lastDicomGrouping_ = 0;
};

} // namespace orvand
