#pragma once
// Where the tool windows are: docked in one of three panels or floating, shown or not. It is kept in the
// settings from one editor to the next, and the items of the menu "Visa" change it.

#include <QList>
#include <QObject>

class QMainWindow;

namespace orvand {

class EditorFrame;
class ToolWindow;

class ToolLayout : public QObject {
public:
    struct Windows {
        ToolWindow* magnifier;
        ToolWindow* effects;
        ToolWindow* attributes; ///< Null when there is no attribute panel.
        ToolWindow* overview;
        ToolWindow* imageTools;
    };

    ToolLayout(EditorFrame& frame, QMainWindow& site, const Windows& windows);

    /// Call once the editor is shown. A workstation without a layout is offered the standard one.
    void restore();
    /// Also closes the windows.
    void store();
    /// Brings a floating window that lies outside the editor back to its corner.
    void CheckAndReposition(QWidget& window) const;
    /// Moves and if need be shrinks a floating window so that it lies on its screen and not over the
    /// editor's menu bar. What no longer fits then scrolls.
    void keepInReach(QWidget& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenuItem(EditorFrame& frame, ToolWindow& window);
    ToolWindow* windowNamed(const QString& className) const;
    QList<ToolWindow*> dockedIn(Qt::DockWidgetArea area) const;
    void restoreStored(const QStringList& docked);
    bool offerStandardLayout();
    void applyStandardLayout();
    void dock(ToolWindow& window, Qt::DockWidgetArea area);
    void resizePanel(Qt::DockWidgetArea area, int thickness, const QList<int>& lengths);
    /// At least `least`, and more when the attribute panel needs it to show its texts whole.
    int attributesWidth(int least) const;
    /// Widens the side where the attribute panel is docked until it shows the loaded picture's texts whole.
    void fitAttributes();

    QMainWindow& site_;
    Windows windows_;
    QList<ToolWindow*> all_;
};

} // namespace orvand
