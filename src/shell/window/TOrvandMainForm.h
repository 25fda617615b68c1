// The main window: a frame with a menu, a button bar and a side panel. Features hand over their
// commands and widgets by place; the frame shows those that the current user may reach.
#pragma once

#include "orvand/orvand.h"
#include "shell/window/Layout.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;

namespace orvand {

class TOrvandMainForm : public QMainWindow {
public:
    TOrvandMainForm();

    /// Adds a command to a place; a submenu is its menuAction(). The caller keeps the action and
    /// decides whether it is enabled. An action with a menu becomes a button that drops it down.
    void place(Place place, QAction* action);
    /// For the side panel and the middle. The window takes the widget over; it may hide itself.
    void place(Place place, QWidget* widget);

    /// Makes a command that the window owns, translates its caption and places it.
    QAction* addCommand(Place place, const QString& name, const QString& caption,
                        const std::function<void()>& run, const QString& icon = {});

    /// Hides the commands at these places. They can still be triggered.
    void hideCommands(std::initializer_list<Place> places);
    /// Lays everything out anew for this user.
    void applyRights(const TUlvenorUser& user, bool remoteSession);

protected:
    /// Only the host ends the module.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildCentre();
    bool isAllowed(PlaceAccess access) const;
    QList<QAction*> actionsOf(WindowRegion region) const;
    void arrange();

    std::map<Place, QList<QPointer<QAction>>> actions_;
    std::map<Place, QWidget*> holders_;
    std::map<WindowRegion, QMenu*> menus_;
    QActionGroup* writerCommands_;
    QToolBar* buttonBar_;
    QWidget* workArea_ = nullptr;
    QLabel* pnlSecurity_ = nullptr;
    TUserTypes userType_ = TUserTypes::utOrdinary;
    bool remoteSession_ = false;
};

} // namespace orvand
