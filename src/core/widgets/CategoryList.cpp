#include "core/widgets/CategoryList.h"

#include "core/settings/Settings.h"

#include <QActionGroup>
#include <QMenu>

namespace orvand {
namespace {

constexpr int kMostColumns = 5;

} // namespace

CategoryList::CategoryList(QWidget* parent)
    : QListWidget(parent),
      columns_(std::clamp(readIntSetting("Miscellaneous", "BildKategoriColumns", 0), 0, kMostColumns))
{
    auto* menu = new QMenu("Antal kolumner", this);
    auto* group = new QActionGroup(menu);
    for (int count = 0; count <= kMostColumns; ++count) {
        QAction* action = menu->addAction(QString::number(count), this, [this, count] {
            columns_ = count;
            WriteSetting("Miscellaneous", "BildKategoriColumns", count);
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
