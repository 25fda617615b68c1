#pragma once
// The editor's menu bar and button bar. They hold no commands of their own, only a place for each.

#include "editor/window/EditorPlace.h"

#include <map>

class QAction;
class QBoxLayout;
class QMenuBar;
class QWidget;

namespace orvand {

class EditorBars {
public:
    explicit EditorBars(QWidget* parent);

    QMenuBar* menuBar() const { return menuBar_; }
    QWidget* buttonBar() const { return buttonBar_; }
    void place(EditorPlace place, QAction* action);

private:
    /// Actions go in before `end`, which is never shown.
    struct MenuSlot {
        QWidget* menu;
        QAction* end;
    };

    void addMenus();
    void addMenuSlot(QWidget* menu, EditorPlace place);
    void addButtonSlots();

    QMenuBar* menuBar_;
    QWidget* buttons_;
    QWidget* buttonBar_;
    std::map<EditorPlace, MenuSlot> menuSlots_;
    std::map<EditorPlace, QBoxLayout*> buttonSlots_;
};

} // namespace orvand
