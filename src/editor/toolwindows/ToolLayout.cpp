/*
 * Arranges the tool windows in panels around the picture and keeps the arrangement in the
 * settings. The constructor registers the windows and their menu items, restore() then rebuilds
 * the stored layout or offers the standard one, and store() writes the panels back under the keys
 * that restore() reads. Both directions list a panel's windows through dockedIn, so its order is
 * also the order of the stored names and lengths. In between, an event filter widens the
 * attributes panel when its content grows.
 */
#include "editor/toolwindows/ToolLayout.h"

#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "editor/toolwindows/ToolWindow.h"
#include "editor/window/EditorFrame.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>

namespace orvand {
namespace {

// Ties a dock area to the name stored with each window in it and to the key of the panel's
// thickness.
struct DockPanel {
    Qt::DockWidgetArea area;
    const char* storedName;
    const char* sizeKey;
};

constexpr DockPanel kPanels[] = {
    {Qt::RightDockWidgetArea, "Panel3", "DockingPanelRightWidth"},
    {Qt::LeftDockWidgetArea, "Panel4", "DockingPanelLeftWidth"},
    {Qt::TopDockWidgetArea, "Panel5", "DockingPanelTopHeight"},
};

/// The stored size of a panel that holds nothing.
constexpr int kEmptyPanel = 5;

/// The stored values of DockEdge.
enum Edge { Top = 1, Bottom, Left, Right };

// The top panel sets its windows side by side, so its thickness is a height; the side panels stack
// them, and theirs is a width.
bool isRow(Qt::DockWidgetArea area)
{
    return area == Qt::TopDockWidgetArea;
}

QStringList storedDockedWindows()
{
    QStringList names;
    // The keys run 0, 1, 2 and so on, and the first missing one ends the list, so the stored
    // numbers must have no gap.
    for (QString name;
         (name = ReadSetting("DockedWindows", QString::number(names.size()))) != missingSetting;)
        names << name;
    return names;
}

bool isStoredAsVisible(const ToolWindow& window)
{
    // Anything but a stored 0 counts as visible.
    return ReadSetting(window.objectName(), "Visible") != "0";
}

/// SaveDockClients: `windows` are those of one panel, in their order.
void storePanel(const DockPanel& panel, const QList<ToolWindow*>& windows)
{
    const bool row = isRow(panel.area);
    QRect whole;
    // Hidden windows add nothing to the panel's extent.
    for (const ToolWindow* window : windows)
        whole |= window->isHidden() ? QRect() : window->geometry();
    // An empty panel is stored as 5, but one whose windows are all hidden keeps the thickness
    // stored earlier.
    if (windows.isEmpty() || !whole.isEmpty())
        WriteSetting("ImageEditor", panel.sizeKey,
                     std::max(kEmptyPanel, row ? whole.height() : whole.width()));

    for (const ToolWindow* window : windows) {
        const QString section = window->objectName();
        const bool first = window == windows.first();
        WriteSetting(section, "DockingWindow", panel.storedName);
        // Only the first window gets the leading edge: three in a row are stored as 3, 4, 4 and
        // three in a column as 1, 2, 2.
        WriteSetting(section, "DockEdge", row ? (first ? Left : Right) : (first ? Top : Bottom));
        // A hidden window keeps the bounds stored when it was last seen.
        if (window->isHidden())
            continue;
        // Bounds count from the panel's corner: a window at y 285 in a panel that starts at 85 is
        // stored with a top of 200.
        const QRect bounds = window->geometry().translated(-whole.topLeft());
        for (const auto& [key, value] :
             {std::pair("Left", bounds.x()), std::pair("Top", bounds.y()), std::pair("Width", bounds.width()),
              std::pair("Height", bounds.height())})
            WriteSetting(section, key, value);
    }
}

} // namespace

ToolLayout::ToolLayout(EditorFrame& frame, QMainWindow& site, const Windows& windows)
    : site_(site), windows_(windows), all_{windows.magnifier, windows.effects, windows.attributes,
                                           windows.overview, windows.imageTools}
{
    // Without tabs and nesting, the order of a panel's windows describes it completely.
    site_.setDockOptions({});
    // Qt's own menu would show and hide the windows past the commands of addMenuItem, which also
    // bring them into reach and store their state.
    site_.setContextMenuPolicy(Qt::NoContextMenu);
    // The attributes window can be absent; once the nulls are gone, all_ can be walked without
    // checks.
    all_.removeAll(nullptr);
    for (ToolWindow* window : all_) {
        // The right side is only a first place, which gives each window an area before restore()
        // arranges them.
        site_.addDockWidget(Qt::RightDockWidgetArea, window);
        addMenuItem(frame, *window);
    }
    frame.addCommand(EditorPlace::ResetTools, "resetToolLayout", "Återställ position på verktyg",
                     [this] { offerStandardLayout(); });
    // A new picture can need more room than the one before, say a long DICOM source after a file.
    if (const auto* area =
            windows.attributes ? qobject_cast<QScrollArea*>(windows.attributes->widget()) : nullptr)
        area->widget()->installEventFilter(this);
}

bool ToolLayout::eventFilter(QObject*, QEvent* event)
{
    // The filtered widget gets this event when its layout may want another size. It is not
    // consumed, as the widget must still handle it.
    if (event->type() == QEvent::LayoutRequest)
        fitAttributes();
    return false;
}

void ToolLayout::addMenuItem(EditorFrame& frame, ToolWindow& window)
{
    QAction* item =
        frame.addCommand(EditorPlace::ToolWindows, "show" + window.description().prefix,
                         window.description().menuText, [this, &window] {
                             if (window.isHidden())
                                 window.show();
                             else
                                 window.close();
                             CheckAndReposition(window);
                             keepInReach(window);
                             // Read after the toggle, so closing a window stores 0.
                             WriteSetting(window.objectName(), "Visible", window.isHidden() ? 0 : 1);
                         });
    item->setCheckable(true);
    // The check mark follows the window itself, so it is also right when the window is closed by
    // other means than this item.
    connect(window.toggleViewAction(), &QAction::toggled, item, &QAction::setChecked);
}

void ToolLayout::CheckAndReposition(QWidget& window) const
{
    const QWidget& editor = *site_.window();
    // The editor's own corner lies on its menu bar, so a lost window comes back just below it.
    if (window.isWindow() && !QRect(QPoint(), editor.size()).contains(window.pos()))
        window.move(site_.mapToGlobal(QPoint()));
}

void ToolLayout::keepInReach(QWidget& window) const
{
    if (!window.isWindow() || !window.screen())
        return;
    QRect reach = window.screen()->availableGeometry();
    // A floating window must not cover the editor's menu bar: with the bar ending at y 50 on the
    // screen, the reach starts at 50 at the earliest.
    if (const QWidget* bar = site_.window()->layout()->menuBar(); bar && bar->isVisible())
        reach.setTop(std::max(reach.top(), bar->mapToGlobal(QPoint(0, bar->height())).y()));
    // The resize sets the size without the border, so the border is taken off the reach first for
    // the whole frame to fit.
    const QSize border = window.frameGeometry().size() - window.size();
    window.resize(window.size().boundedTo(reach.size() - border));
    // Read again, as the resize may have changed it. right() is the last pixel inside, hence the +
    // 1: a reach from 0 to 1919 lets a frame of 300 start at 1620 at most. The inner max keeps the
    // clamp's limits in order when a frame is still larger than the reach.
    const QRect frame = window.frameGeometry();
    // Moving a window places its frame.
    window.move(
        std::clamp(frame.x(), reach.left(), std::max(reach.left(), reach.right() + 1 - frame.width())),
        std::clamp(frame.y(), reach.top(), std::max(reach.top(), reach.bottom() + 1 - frame.height())));
}

ToolWindow* ToolLayout::windowNamed(const QString& className) const
{
    // Gives null for a name that no present window has, such as that of the attributes window when
    // this editor was built without one.
    const auto found = std::ranges::find(all_, className, &QObject::objectName);
    return found == all_.end() ? nullptr : *found;
}

QList<ToolWindow*> ToolLayout::dockedIn(Qt::DockWidgetArea area) const
{
    QList<ToolWindow*> docked;
    // The cast skips the layout's other items. Hidden windows are listed as long as they do not
    // float, so they keep their place in the stored order.
    for (int i = 0; const QLayoutItem* item = site_.layout()->itemAt(i); ++i) {
        auto* window = dynamic_cast<ToolWindow*>(item->widget());
        if (window && !window->isFloating() && site_.dockWidgetArea(window) == area)
            docked << window;
    }
    return docked;
}

void ToolLayout::dock(ToolWindow& window, Qt::DockWidgetArea area)
{
    window.setFloating(false);
    // Windows docked one after another line up in that order, so the order of the calls makes the
    // order of the panel.
    site_.addDockWidget(area, &window, isRow(area) ? Qt::Horizontal : Qt::Vertical);
}

void ToolLayout::resizePanel(Qt::DockWidgetArea area, int thickness, const QList<int>& lengths)
{
    const QList<ToolWindow*> windows = dockedIn(area);
    const QList<QDockWidget*> docks(windows.begin(), windows.end());
    // The thickness goes across the panel and the lengths run along it, so the two calls use
    // opposite directions. There must be at least one length for each docked window, in the order
    // of dockedIn; extra ones are ignored.
    site_.resizeDocks(docks, QList<int>(docks.size(), thickness),
                      isRow(area) ? Qt::Vertical : Qt::Horizontal);
    site_.resizeDocks(docks, lengths.first(docks.size()), isRow(area) ? Qt::Horizontal : Qt::Vertical);
}

void ToolLayout::restore()
{
    const QStringList docked = storedDockedWindows();
    // The question comes only when no docked windows are stored and the standard layout was never
    // accepted. Declining it leads to the stored layout too, in which all windows then float.
    if (!docked.isEmpty() || ReadSetting("BildEditor", "ToolsReset") == "1" || !offerStandardLayout())
        restoreStored(docked);
}

int ToolLayout::attributesWidth(int least) const
{
    // The picture keeps the larger part of the editor; on a smaller screen the panel scrolls instead.
    const int room = std::max(least, site_.window()->width() * 2 / 5);
    // With an editor 1000 wide the limit is 400: content that wants 520 gets 400, and content that
    // wants 300 gets 300. A least width of 450 raises the limit to 450, so the clamp's bounds stay
    // in order.
    return windows_.attributes ? std::clamp(windows_.attributes->wholeWidth(), least, room) : least;
}

void ToolLayout::fitAttributes()
{
    ToolWindow* panel = windows_.attributes;
    // The panel is only ever widened, and only in a side panel. Its present width goes in as the
    // least, so the limit cannot make it narrower.
    if (!panel || panel->isFloating() || panel->isHidden() || isRow(site_.dockWidgetArea(panel)) ||
        panel->width() >= panel->wholeWidth())
        return;
    site_.resizeDocks({panel}, {attributesWidth(panel->width())}, Qt::Horizontal);
}

void ToolLayout::restoreStored(const QStringList& docked)
{
    // Starts with all windows and loses each one that gets docked, so whatever remains has to
    // float.
    QList<ToolWindow*> floating = all_;
    for (const QString& name : docked) {
        const QString panelName = ReadSetting(name, "DockingWindow");
        const auto* panel = std::ranges::find(kPanels, panelName, &DockPanel::storedName);
        // An unknown name gives null and a repeated one is no longer in the list; removeOne fails
        // for both, so they are skipped. A window whose panel name is not recognised stays among
        // the floating ones.
        if (ToolWindow* window = windowNamed(name); panel != std::end(kPanels) && floating.removeOne(window))
            dock(*window, panel->area);
    }
    for (ToolWindow* window : floating)
        window->floatAsStored();
    for (ToolWindow* window : all_) {
        window->setVisible(isStoredAsVisible(*window));
        // A hidden one is brought back to the editor when it is next shown.
        if (window->isVisible())
            keepInReach(*window);
    }

    // Sizes come last, when each window has its place and visibility. The lengths are gathered in
    // the order in which resizePanel will hand them out, and are at least 1 because Qt wants sizes
    // above 0.
    for (const DockPanel& panel : kPanels) {
        QList<int> lengths;
        for (const ToolWindow* window : dockedIn(panel.area))
            lengths << std::max(
                1, readIntSetting(window->objectName(), isRow(panel.area) ? "Width" : "Height", 1));
        const int stored = std::max(kEmptyPanel, readIntSetting("ImageEditor", panel.sizeKey, 0));
        // In a side panel the stored width is only the least for the attributes window, which may
        // need more for the present picture.
        const bool attributesHere = windows_.attributes && dockedIn(panel.area).contains(windows_.attributes);
        resizePanel(panel.area, attributesHere && !isRow(panel.area) ? attributesWidth(stored) : stored,
                    lengths);
    }
}

bool ToolLayout::offerStandardLayout()
{
    if (AskYesNo("Återställa positionen på alla verktygspaneler?") != Answer::Yes)
        return false;
    // Remembered so that restore() does not ask again at the next start, even if no window is
    // docked then.
    WriteSetting("BildEditor", "ToolsReset", 1);
    applyStandardLayout();
    return true;
}

void ToolLayout::applyStandardLayout()
{
    const QScreen& screen = *site_.screen();
    // True for screens wider than 4:3: 1920 by 1080 compares 5760 with 4320, while 1600 by 1200
    // compares 4800 with 4800 and is not wide.
    const bool wide = screen.size().width() * 3 > screen.size().height() * 4;
    // The division drops the fraction: 1280 gives 1 and a width of 150, 1920 gives 2 and 300, and
    // 3840 gives 4, which is held at 2.
    const int sideWidth = std::clamp(screen.availableSize().width() / 800, 1, 2) * 150;

    // The order of these calls fixes the order in each panel, and the lengths below count on it.
    // Only the attributes window may be null here.
    dock(*windows_.imageTools, Qt::TopDockWidgetArea);
    dock(*windows_.effects, Qt::TopDockWidgetArea);
    if (windows_.attributes)
        dock(*windows_.attributes, wide ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea);
    dock(*windows_.magnifier, Qt::RightDockWidgetArea);
    dock(*windows_.overview, Qt::RightDockWidgetArea);
    for (ToolWindow* window : all_) {
        window->show();
        WriteSetting(window->objectName(), "Visible", 1);
    }

    const int width = site_.width(), height = site_.height();
    const int attributes = attributesWidth(sideWidth);
    resizePanel(Qt::TopDockWidgetArea, 85, {width / 2, width / 2});
    resizePanel(Qt::LeftDockWidgetArea, wide ? attributes : sideWidth, {height});
    // On a screen that is not wide the attributes window comes first on the right and takes half:
    // a height of 800 is shared as 400, 200 and 200. Otherwise the magnifier and the overview
    // share it evenly.
    resizePanel(Qt::RightDockWidgetArea, wide ? sideWidth : attributes,
                windows_.attributes && !wide ? QList{height / 2, height / 4, height / 4}
                                             : QList{height / 2, height / 2});
}

void ToolLayout::store()
{
    QStringList docked;
    for (const DockPanel& panel : kPanels) {
        const QList<ToolWindow*> windows = dockedIn(panel.area);
        storePanel(panel, windows);
        for (const ToolWindow* window : windows)
            docked << window->objectName();
    }
    if (docked != storedDockedWindows()) {
        // The whole section goes first, or a list that shrank from three names to two would leave
        // key 2 behind to be read as a docked window.
        DeleteSetting("DockedWindows");
        for (int i = 0; i < docked.size(); ++i)
            WriteSetting("DockedWindows", QString::number(i), docked[i]);
    }
    for (ToolWindow* window : all_) {
        // The state is written before the window is closed. Visible is not written in this loop,
        // so closing the floating windows here does not by itself store them as hidden.
        WriteSetting(window->objectName(), "Docked", window->isFloating() ? 0 : 1);
        if (window->isFloating())
            window->close();
    }
}

} // namespace orvand
