#pragma once
// Makes the actions and submenus of the editor's features. Their texts are translated with the window's.

#include <QMenu>

#include <functional>

namespace orvand {

/// What `run` throws is shown.
QAction* newCommand(QObject* owner, const QString& name, const QString& text, std::function<void()> run);
QAction* addCommandTo(QMenu& menu, const QString& name, const QString& text, std::function<void()> run);

/// The name is that of the menu's action.
QMenu* newMenu(QWidget* owner, const QString& name, const QString& title);

/// Items of which one is checked; `choose` gets the index of the one that the user picks.
void addChoices(QMenu& menu, const QStringList& texts, int checked, const std::function<void(int)>& choose);

} // namespace orvand
