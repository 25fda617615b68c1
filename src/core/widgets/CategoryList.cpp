#include "core/widgets/CategoryList.h"

#include "core/settings/SettingDeclarations.h"

#include <QActionGroup>
#include <QMenu>

namespace orvand {

CategoryList::CategoryList(QWidget* parent)
    : QListWidget(parent), columns_(settings::categoryColumns.number())
{
    auto* menu = new QMenu("Antal kolumner", this);
    auto* group = new QActionGroup(menu);
    for (int count = settings::categoryColumns.least; count <= settings::categoryColumns.most; ++count) {
        QAction* action = menu->addAction(QString::number(count), this, [this, count] {
            columns_ = count;
            settings::categoryColumns.write(QString::number(count));
            arrange();
        });
        action->setObjectName(QString("columns%1").arg(count));
        action->setCheckable(true);
        action->setChecked(count == columns_);
        group->addAction(action);
    }
    addAction(menu->menuAction());
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setResizeMode(QListView::Adjust);
}

void CategoryList::addEntry(const QString& name, int code)
{
    auto* entry = new QListWidgetItem(name);
    entry->setData(Qt::UserRole, code);
    entry->setCheckState(Qt::Unchecked);
    addItem(entry);
}

void CategoryList::resizeEvent(QResizeEvent* event)
{
    arrange();
    QListWidget::resizeEvent(event);
}

void CategoryList::arrange()
{
    setWrapping(columns_ > 0);
    setGridSize(columns_ > 0 ? QSize((contentsRect().width() - 1) / columns_, sizeHintForRow(0)) : QSize());
}

} // namespace orvand
