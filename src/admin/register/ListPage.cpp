/*
 * Shows the rows of a query in a grid with a column of buttons beside it. setSource() has to come
 * before the first reload(), which fetches the rows and puts the highlight back by key. A button
 * made here runs its command under guarded() and then calls reload(), so the grid follows the
 * database. announceCurrent() is where a change of row ends up: it sets the buttons and then emits
 * currentChanged. refusal_, once set, blocks the commands.
 */
#include "admin/register/ListPage.h"

#include "admin/register/ReadOnlyView.h"
#include "admin/register/RegisterPage.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace orvand {

class ListPage::Model : public QAbstractTableModel {
public:
    Model(const QList<Column>& shown, QObject* parent) : QAbstractTableModel(parent), columns(shown) {}

    void setRows(Rows loaded)
    {
        // The reset makes the view drop its current row without a currentRowChanged signal.
        // Callers must therefore save the position beforehand and set it again afterwards.
        beginResetModel();
        rows = std::move(loaded);
        endResetModel();
    }

    // A valid parent has no children, which keeps the tree view a flat list.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex&) const override { return int(columns.size()); }

    // The roles are sorted out by column look. A tick column answers with a check state and has no
    // text, a badge column has fixed colours in place of the row's style, and the rest take the
    // row's style if one is set.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = rows.at(index.row());
        const Column& column = columns.at(index.column());
        const bool isTick = column.look == Column::Look::Tick;
        if (role == Qt::CheckStateRole && isTick)
            return row.flag(column.field) ? Qt::Checked : Qt::Unchecked;
        // The column's own text function wins over its field. Without one, a field that has no
        // value gives an empty string.
        if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && !isTick)
            return column.text             ? column.text(row)
                   : row.has(column.field) ? row.text(column.field)
                                           : QString();
        // A tick is drawn in the text colour, on white.
        if (isTick && role == Qt::ForegroundRole)
            return {};
        if (column.look != Column::Look::Badge)
            return style ? styleData(style(row), role) : QVariant();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return styleData({.background = Qt::blue, .text = Qt::cyan}, role);
    }

    // An empty QVariant leaves the view's default in force, so an invalid colour in a style means
    // no change. A font is built only for bold or italic.
    static QVariant styleData(const RowStyle& style, int role)
    {
        if (role == Qt::BackgroundRole && style.background.isValid())
            return style.background;
        if (role == Qt::ForegroundRole && style.text.isValid())
            return style.text;
        if (role != Qt::FontRole || !(style.bold || style.italic))
            return {};
        QFont font;
        font.setBold(style.bold);
        font.setItalic(style.italic);
        return font;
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
    std::function<RowStyle(const Row&)> style;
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

    // The stretch stays the last item in the column. addBesideGrid() counts on that, as it inserts
    // just before the last item to keep the buttons together at the top.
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
    // A function that returns an invalid QColor leaves that row in its normal colour.
    setRowStyle([color = std::move(color)](const Row& row) { return RowStyle{.background = color(row)}; });
}

void ListPage::setRowStyle(std::function<RowStyle(const Row&)> style)
{
    model_->style = std::move(style);
}

// The standard function runs in reload(), and its answer is kept in standardKey_, so painting a
// row costs only a comparison. The marking goes through setRowStyle() and thus replaces a style
// set earlier.
void ListPage::markStandard(const QString& legend, std::function<int()> standard)
{
    standard_ = std::move(standard);
    setRowStyle([this](const Row& row) {
        return row.integer(key_) == standardKey_ ? RowStyle{Qt::darkGreen, Qt::white, true} : RowStyle();
    });
    // The selection covers a row's own colour, so it turns green itself on the standard row.
    connect(this, &ListPage::currentChanged, this, [this] {
        QPalette colors = palette();
        if (const std::optional<Row> row = current(); row && row->integer(key_) == standardKey_)
            colors.setColor(QPalette::Highlight, QColor(Qt::darkGreen).lighter(125));
        grid_->setPalette(colors);
    });
    QPixmap square(fontMetrics().height(), fontMetrics().height());
    square.fill(Qt::darkGreen);
    auto* sample = new QLabel;
    sample->setPixmap(square);
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins({});
    layout->addWidget(sample);
    layout->addWidget(new QLabel(legend), 1);
    addBesideGrid(line);
}

// The page becomes a child of the new group, so the caller places the returned group in its
// layout, not the page.
QGroupBox* ListPage::inGroup(const QString& caption)
{
    auto* group = new QGroupBox(caption);
    (new QVBoxLayout(group))->addWidget(this);
    return group;
}

QPushButton* ListPage::onAdd(Command command)
{
    return addButton("add", "Lägg till", std::move(command));
}

QPushButton* ListPage::onEdit(RowCommand command)
{
    QPushButton* button = addRowButton("edit", "Ändra", std::move(command));
    namedRowButtons_ << button;
    // click() does nothing on a disabled button but does work on a hidden one, hence the check. A
    // page that hides its edit button thereby turns off editing by double click too.
    connect(grid_, &QTreeView::doubleClicked, button, [button] {
        if (!button->isHidden())
            button->click();
    });
    return button;
}

QPushButton* ListPage::onDelete(RowCommand command)
{
    namedRowButtons_ << addRowButton("delete", "Radera", std::move(command));
    return namedRowButtons_.last();
}

QPushButton* ListPage::addButton(const QString& name, const QString& caption, Command command)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName() + '/' + name);
    // Otherwise Enter in a surrounding dialog could press this button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
        guarded("Det gick inte att spara uppgifterna!", [&] {
            // Thrown inside guarded() so that a refusal takes the same path as a failed command,
            // and the command itself does not run.
            if (!refusal_.isEmpty())
                throw Error(refusal_);
            command();
        });
        reload();
    });
    addBesideGrid(button);
    return button;
}

QPushButton* ListPage::addRowButton(const QString& name, const QString& caption, RowCommand command)
{
    QPushButton* button = addButton(name, caption, [this, command = std::move(command)] {
        // current() returns a copy of the row at the time of the click. The command can keep using
        // it even if the model's rows are replaced meanwhile.
        if (const std::optional<Row> row = current())
            command(*row);
    });
    button->setEnabled(currentIndex() >= 0);
    rowButtons_ << button;
    return button;
}

void ListPage::onMove(std::function<void(const Row&, int)> command)
{
    auto* arrows = new QHBoxLayout;
    for (const int step : {-1, 1}) {
        const QString direction = step < 0 ? "up" : "down";
        QPushButton* button = addRowButton(direction, {}, [=](const Row& row) { command(row, step); });
        button->setIcon(themeIcon("go-" + direction));
        button->setToolTip(step < 0 ? "Flytta upp" : "Flytta ner");
        // addRowButton() has already put the button in the column, so it is taken out again before
        // it goes into the row of arrows.
        buttons_->removeWidget(button);
        arrows->addWidget(button);
    }
    buttons_->insertLayout(buttons_->count() - 1, arrows);
}

// Moves a row by swapping its order value with its neighbour's. db is captured by reference and
// must outlive the page.
void ListPage::orderBy(Connection& db, const QString& table, const QString& orderColumn)
{
    onMove([=, this, &db](const Row& row, int step) {
        const int index = currentIndex() + step;
        // The first row cannot go up nor the last one down.
        if (index < 0 || index >= rows().size())
            return;
        // One statement does the swap, and both sides read the values from before it. If key 7 has
        // order 3 and key 9 has order 4, 7 is joined to 9 and gets 4, while 9 gets 3. The table
        // and column names go into the text by arg(), so they must be plain identifiers from the
        // code.
        executeAndCommit(db,
                         QString("UPDATE %1 T SET %2 = O.%2 FROM %1 O WHERE T.%3 = ANY(:pair) AND "
                                 "O.%3 = ANY(:pair) AND O.%3 <> T.%3")
                             .arg(table, orderColumn, key_),
                         {{"pair", QList<int>{row.integer(key_), rows()[index].integer(key_)}}});
    });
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
        // If query_ throws, loaded stays empty and the grid is cleared. If only standard_ throws,
        // the new rows are shown with the earlier standardKey_. The result is false in both cases.
        loaded = query_();
        standardKey_ = standard_ ? standard_() : -1;
    } catch (const std::exception& error) {
        showOpenFailure(table_, error);
        succeeded = false;
    }
    // Place and key are read before setRows(), since the reset loses the current row. A key left
    // in wanted_ by select() goes before that of the current row, and is used up by this one
    // reload.
    const int previous = std::max(currentIndex(), 0);
    QVariant key = std::exchange(wanted_, {});
    if (const std::optional<Row> row = current(); row && key.isNull())
        key = row->value(key_);

    model_->setRows(std::move(loaded));
    if (rows().isEmpty()) {
        // With no rows no index can become current and the grid sends no signal, so the buttons
        // are updated by hand.
        announceCurrent();
        return succeeded;
    }
    // Several rows may share a key, so the same place is tried first.
    const int samePlace = std::min(previous, int(rows().size()) - 1);
    const int found = rows()[samePlace].value(key_) == key ? samePlace : indexOfKey(key);
    // When the key is gone, the place decides. If the last of five rows, index 4, was deleted,
    // samePlace is 3 and the new last row becomes current.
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

// An invalid index has row -1, which the other methods take to mean that no row is current.
int ListPage::currentIndex() const
{
    return grid_->currentIndex().row();
}

// A key that is not in the list yet is kept for the next reload(), which suits a row just
// inserted. Finding the key clears such an earlier wish.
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

// Keeping the message matters as much as disabling the buttons: announceCurrent() checks it, and
// would otherwise enable the row buttons at the next change of row.
void ListPage::refuseChanges(const QString& message)
{
    refusal_ = message;
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(button->property(changesNothing).toBool());
}

void ListPage::announceCurrent()
{
    const bool changes = refusal_.isEmpty();
    for (QPushButton* button : rowButtons_)
        button->setEnabled(changes && currentIndex() >= 0);
    // Narrows what the first loop set: edit and delete also need a name that is not blank. Without
    // a current row this is skipped, and they stay disabled.
    if (const std::optional<Row> row = current(); row && !nameField_.isEmpty()) {
        for (QPushButton* button : namedRowButtons_)
            button->setEnabled(changes && !row->text(nameField_).trimmed().isEmpty());
    }
    // Emitted last, so that slots find the buttons already in their new state.
    Q_EMIT currentChanged();
}

} // namespace orvand
