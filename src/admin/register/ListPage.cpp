#include "admin/register/ListPage.h"

#include "core/db/QueryHelpers.h"
#include "core/prompts/Guarded.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>

namespace orvand {

class ListPage::Model : public QAbstractTableModel {
public:
    Model(const QList<Column>& shown, QObject* parent) : QAbstractTableModel(parent), columns(shown) {}

    void setRows(Rows loaded)
    {
        beginResetModel();
        rows = std::move(loaded);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex&) const override { return int(columns.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = rows.at(index.row());
        const Column& column = columns.at(index.column());
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return column.text             ? column.text(row)
                   : row.has(column.field) ? row.text(column.field)
                                           : QString();
        if (const QColor shade = role == Qt::BackgroundRole && color ? color(row) : QColor(); shade.isValid())
            return shade;
        return {};
    }

    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? columns.at(section).title : QVariant();
    }

    bool setHeaderData(int section, Qt::Orientation, const QVariant& title, int) override
    {
        columns[section].title = title.toString();
        return true;
    }

    QList<Column> columns;
    Rows rows;
    std::function<QColor(const Row&)> color;
};

ListPage::ListPage(const QString& name, const QList<Column>& columns, QWidget* parent)
    : QWidget(parent), model_(new Model(columns, this)), grid_(new QTreeView), buttons_(new QVBoxLayout)
{
    setObjectName(name);
    grid_->setObjectName(name + "/grid");
    grid_->setModel(model_);
    grid_->setRootIsDecorated(false);
    grid_->setUniformRowHeights(true);
    grid_->setAllColumnsShowFocus(true);
    for (int column = 0; column < columns.size(); ++column)
        grid_->setColumnWidth(column, columns[column].width * fontMetrics().averageCharWidth());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ListPage::announceCurrent);

    buttons_->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons_);
}

void ListPage::setSource(const QString& table, const QString& key, std::function<Rows()> query)
{
    table_ = table;
    key_ = key;
    query_ = std::move(query);
}

void ListPage::setRowColor(std::function<QColor(const Row&)> color)
{
    model_->color = std::move(color);
}

QPushButton* ListPage::onAdd(Command command)
{
    return addButton("add", "Lägg till", std::move(command));
}

QPushButton* ListPage::onEdit(RowCommand command)
{
    QPushButton* button = addRowButton("edit", "Ändra", std::move(command));
    connect(grid_, &QTreeView::doubleClicked, button, [button] {
        if (!button->isHidden())
            button->click();
    });
    return button;
}

QPushButton* ListPage::onDelete(RowCommand command)
{
    return addRowButton("delete", "Radera", std::move(command));
}

QPushButton* ListPage::addButton(const QString& name, const QString& caption, Command command)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName() + '/' + name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
        guarded("Det gick inte att spara uppgifterna!", command);
        reload();
    });
    addBesideGrid(button);
    return button;
}

QPushButton* ListPage::addRowButton(const QString& name, const QString& caption, RowCommand command)
{
    QPushButton* button = addButton(name, caption, [this, command = std::move(command)] {
        if (const std::optional<Row> row = current())
            command(*row);
    });
    button->setEnabled(currentIndex() >= 0);
    rowButtons_ << button;
    return button;
}

void ListPage::addBesideGrid(QWidget* widget)
{
    buttons_->insertWidget(buttons_->count() - 1, widget);
}

bool ListPage::reload()
{
    Rows loaded;
    bool succeeded = true;
    try {
        loaded = query_();
    } catch (const std::exception& error) {
        showOpenFailure(table_, error);
        succeeded = false;
    }
    const int previous = std::max(currentIndex(), 0);
    QVariant key = std::exchange(wanted_, {});
    if (const std::optional<Row> row = current(); row && key.isNull())
        key = row->value(key_);

    model_->setRows(std::move(loaded));
    if (rows().isEmpty()) {
        announceCurrent();
        return succeeded;
    }
    // Several rows may share a key, so the same place is tried first.
    const int samePlace = std::min(previous, int(rows().size()) - 1);
    const int found = rows()[samePlace].value(key_) == key ? samePlace : indexOfKey(key);
    grid_->setCurrentIndex(model_->index(found >= 0 ? found : samePlace, 0));
    return succeeded;
}

const Rows& ListPage::rows() const
{
    return model_->rows;
}

std::optional<Row> ListPage::current() const
{
    return currentIndex() >= 0 ? std::optional(rows().at(currentIndex())) : std::nullopt;
}

int ListPage::currentIndex() const
{
    return grid_->currentIndex().row();
}

bool ListPage::select(const QVariant& key)
{
    const int index = indexOfKey(key);
    wanted_ = index < 0 ? key : QVariant();
    if (index >= 0)
        grid_->setCurrentIndex(model_->index(index, 0));
    return index >= 0;
}

int ListPage::indexOfKey(const QVariant& key) const
{
    const auto found = std::ranges::find_if(rows(), [&](const Row& row) { return row.value(key_) == key; });
    return found != rows().end() ? int(found - rows().begin()) : -1;
}

void ListPage::announceCurrent()
{
    for (QPushButton* button : rowButtons_)
        button->setEnabled(currentIndex() >= 0);
    Q_EMIT currentChanged();
}

} // namespace orvand
