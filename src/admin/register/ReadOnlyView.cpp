/*
 * Goes once through all widgets below a page and takes away, by widget type, the means of changing
 * a value. Text editors and spin boxes become read-only, item views lose editing and dragging, and
 * controls without a read-only state are disabled. Navigation widgets are sorted out first, and
 * nothing here switches a control back on.
 */
#include "admin/register/ReadOnlyView.h"

#include "admin/register/TDBColorPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace orvand {

namespace {

constexpr Qt::ItemFlags kChanging = Qt::ItemIsUserCheckable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;

// Clears the flags on each item, because a view's edit triggers do not govern check boxes: the
// delegate toggles those by the item's own flags.
void lockItems(QWidget* widget)
{
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setFlags(list->item(row)->flags() & ~kChanging);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        for (QTreeWidgetItemIterator item(tree); *item; ++item)
            (*item)->setFlags((*item)->flags() & ~kChanging);
    }
}

// A combo box's own line edit follows the combo box.
bool isNavigation(const QWidget* widget)
{
    // The parent is looked at too, since a tab bar's scroll buttons are its children. The property
    // therefore covers a marked widget and its direct children, not deeper ones.
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QTabBar*>(parent) ||
           widget->property(changesNothing).toBool() || (parent && parent->property(changesNothing).toBool());
}

} // namespace

void showReadOnly(QWidget& page)
{
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        // Must come before the type tests: a scroll bar is also a QAbstractSlider and would be
        // disabled below.
        if (isNavigation(widget))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setReadOnly(true);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            spin->setReadOnly(true);
        else if (auto* text = qobject_cast<QTextEdit*>(widget))
            text->setReadOnly(true);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setReadOnly(true);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setDragDropMode(QAbstractItemView::NoDragDrop);
            lockItems(view);
        } else if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                   qobject_cast<QAbstractSlider*>(widget) || dynamic_cast<TDBColorPanel*>(widget))
            widget->setEnabled(false);
        else if (auto* group = qobject_cast<QGroupBox*>(widget); group && group->isCheckable())
            group->setEnabled(false);
    }
}

} // namespace orvand
