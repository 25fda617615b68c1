/*
 * Builds actions and submenus on top of newCommand, which names each action and runs its callback
 * through guarded.
 */
#include "editor/window/Commands.h"

#include "core/prompts/Guarded.h"

#include <QActionGroup>

namespace orvand {

QAction* newCommand(QObject* owner, const QString& name, const QString& text, std::function<void()> run)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    // The action is also the context object, so the connection and the callback it holds go when
    // the action is destroyed.
    QObject::connect(action, &QAction::triggered, action,
                     [run = std::move(run)] { guarded("Följande fel uppstod:", run); });
    return action;
}

QAction* addCommandTo(QMenu& menu, const QString& name, const QString& text, std::function<void()> run)
{
    QAction* action = newCommand(&menu, name, text, std::move(run));
    menu.addAction(action);
    return action;
}

QMenu* newMenu(QWidget* owner, const QString& name, const QString& title)
{
    auto* menu = new QMenu(title, owner);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void addChoices(QMenu& menu, const QStringList& texts, int checked, const std::function<void(int)>& choose)
{
    auto* group = new QActionGroup(&menu);
    for (int i = 0; i < texts.size(); ++i) {
        // The index is appended to the menu action's name: three texts in a menu named "size" give
        // size0, size1 and size2.
        QAction* item = addCommandTo(menu, menu.menuAction()->objectName() + QString::number(i), texts[i],
                                     [choose, i] { choose(i); });
        item->setCheckable(true);
        // This emits toggled, not triggered, so choose does not run for the initial item.
        item->setChecked(i == checked);
        group->addAction(item);
    }
}

} // namespace orvand
