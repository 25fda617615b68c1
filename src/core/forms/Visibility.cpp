/*
 * Hides the widgets of a window that restricted users may not see, going by a dynamic property set
 * on the permitted ones. The marks have to be in place before SetVisibleComponents() runs, since
 * keepMarked() walks the widget tree once, at that moment.
 */
#include "core/forms/Visibility.h"

#include <QTabWidget>

namespace orvand {

namespace {

constexpr const char* mark = "orvandOpenToAll";

/// Returns whether anything in the widget is left to see.
bool keepMarked(QWidget* widget)
{
    if (widget->property(mark).toBool())
        return true;
    bool anyLeft = false;
    // Only the pages are judged here: the tab bar is an unmarked child of the tab widget, and the
    // loop further down would hide it.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const bool left = keepMarked(tabs->widget(tab));
            tabs->setTabVisible(tab, left);
            anyLeft |= left;
        }
        return anyLeft;
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto isMarked = [](const QWidget* each) { return each->property(mark).toBool(); };
        if (isMarked(child) || std::ranges::any_of(child->findChildren<QWidget*>(), isMarked))
            anyLeft |= keepMarked(child);
        else
            child->hide();
    }
    return anyLeft;
}

} // namespace

bool isRestrictedUser(TUserTypes type)
{
    return type != TUserTypes::utSystem && type != TUserTypes::utSecurity;
}

QWidget* allowForRestrictedUsers(QWidget* widget)
{
    widget->setProperty(mark, true);
    return widget;
}

void SetVisibleComponents(QWidget* window, TUserTypes type)
{
    if (isRestrictedUser(type))
        keepMarked(window);
}

} // namespace orvand
