/*
 * Lays out an empty menu bar and button row in the constructor, then drops actions into them
 * through place(). Each place resolves either to a menu slot, marked by a hidden action, or to a
 * layout in the button row. Buttons are made from their actions and stay in step with them through
 * signals in both directions.
 */
#include "editor/window/EditorBars.h"

#include "core/forms/Forms.h"
#include "core/widgets/ButtonRow.h"
#include "editor/window/Commands.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>

namespace orvand {
namespace {

using enum EditorPlace;

QAbstractButton* newPushButton(bool isDefault)
{
    auto* button = new QPushButton;
    // Push buttons in a dialog are auto-default, which would let a focused one take Enter from the
    // default button.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

QAbstractButton* buttonFor(QAction* action)
{
    QAbstractButton* button =
        action->isCheckable() ? new QCheckBox : newPushButton(action->objectName() == "btnSave");
    button->setObjectName(action->objectName() + "Button");
    keepUntranslated(button);
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        // Emits toggled but not clicked, so following the action does not trigger it again.
        button->setChecked(action->isChecked());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

EditorBars::EditorBars(QWidget* parent)
    : menuBar_(new QMenuBar(parent)), buttons_(new QWidget), buttonBar_(new ButtonRow(buttons_, parent))
{
    addMenus();
    addButtonSlots();
}

void EditorBars::addMenus()
{
    struct Menu {
        const char* name;
        const char* title;
        /// A line parts one group from the next.
        std::vector<std::vector<EditorPlace>> groups;
    };
    const Menu menus[] = {
        {"fileMenu", "Arkiv", {{SaveAs, Print}, {Sign, RestoreOriginal}, {Exit}}},
        {"editMenu",
         "Redigera",
         {{Clipboard, Selection}, {TransferSyntax, ImageType, XrayInfoBox}, {Colors}}},
        {"toolsMenu", "Bildverktyg", {{Adjustments}, {Transforms}, {Effects}, {Dicom}}},
        {"viewMenu", "Visa", {{FullScreen, ToolWindows}, {ResetTools}}},
    };
    for (const Menu& each : menus) {
        QMenu* menu = newMenu(menuBar_, each.name, each.title);
        menuBar_->addMenu(menu);
        for (const auto& group : each.groups) {
            // QMenu collapses leading and doubled separators by default, so neither the first
            // group nor a group left empty shows a stray line.
            menu->addSeparator();
            for (const EditorPlace place : group)
                addMenuSlot(menu, place);
        }
    }
    addMenuSlot(menuBar_, SignatureState);
    addMenuSlot(menuBar_, Unlock);
}

void EditorBars::addMenuSlot(QWidget* menu, EditorPlace place)
{
    // The hidden marker keeps its position in the menu. Placing A and then B gives A, B, marker,
    // ahead of whatever the next place receives.
    auto* end = new QAction(menu);
    end->setVisible(false);
    menu->addAction(end);
    menuSlots_[place] = {menu, end};
}

void EditorBars::addButtonSlots()
{
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(8, 6, 8, 2);
    for (const EditorPlace place : {DeleteButton, LayerSwitches, ScrambleButtons, SaveButtons, CloseButton}) {
        // The stretch takes up the spare width, which pushes the save and close buttons to the far
        // end of the row.
        if (place == SaveButtons)
            row->addStretch();
        else if (place == LayerSwitches || place == ScrambleButtons)
            row->addSpacing(12);
        row->addLayout(buttonSlots_[place] = new QHBoxLayout);
    }
}

void EditorBars::place(EditorPlace place, QAction* action)
{
    // A new EditorPlace must be listed in addMenus or addButtonSlots, since at() throws
    // std::out_of_range for one that is in neither map.
    if (const auto slot = menuSlots_.find(place); slot != menuSlots_.end())
        slot->second.menu->insertAction(slot->second.end, action);
    else
        buttonSlots_.at(place)->addWidget(buttonFor(action));
}

} // namespace orvand
