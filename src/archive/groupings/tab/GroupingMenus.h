#pragma once
// The pop-up menu of a grouping's panels, and the commands in it that the archive carries out itself.

#include "archive/groupings/tab/GroupingView.h"

#include <functional>

class QMenu;

namespace orvand {

class Archive;

class GroupingMenus : public QObject {
public:
    /// Appends commands for the panel. Called at every pop-up; copy the target.
    using Section = std::function<void(QMenu&, const PanelTarget&)>;

    explicit GroupingMenus(Archive& archive) : archive_(archive) {}

    void popUp(GroupingView& page, GroupPanelView& panel, const QPoint& globalPosition);
    /// The menu of a DICOM panel's list: the date that objects are sorted and named by.
    void popUpDicomDates(const QPoint& globalPosition);

    /// "Lägg till bild(er) till denna grupp...". Left out for a read-only user, as is the next.
    std::function<void(const PanelTarget&)> addFiles;
    /// Further ways to add pictures.
    Section addIntakeCommands;
    std::function<void(QMenu&, GroupingView&, const PanelTarget&)> addOutputCommands;

private:
    void renewMenu(const char* name);
    void addDateCommands(QMenu& menu, GroupingView& page, GroupPanelView& panel);
    void addLayoutCommands(QMenu& menu, GroupingView& page);
    void editGrouping(int groupingId);
    /// Only a system user with write rights may change a grouping.
    bool mayEditGroupings() const;

    Archive& archive_;
    QPointer<QMenu> menu_;
};

} // namespace orvand
