#pragma once
// A read-only grid of database rows with a column of buttons beside it, as a rule "Lägg till",
// "Ändra" and "Radera". A command that throws is reported, and the rows are read again after each.
// The children are named after the list: "types/grid", "types/add", "types/edit", "types/delete".

#include "platform/database/Row.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QTreeView;

namespace orvand {

class Connection;

class ListPage : public QWidget {
    Q_OBJECT

public:
    struct Column {
        QString title;
        QString field;
        /// In characters; the last column takes what is left.
        int width = 25;
        /// In place of the field's own text.
        std::function<QString(const Row&)> text = {};
        /// A tick shows a flag as a check box; a badge stands out at the right edge.
        enum class Look { Text, Tick, Badge } look = Look::Text;

        static Column tick(const QString& title, const QString& field)
        {
            return {title, field, int(title.size()) + 6, {}, Look::Tick};
        }
    };
    /// Invalid colours leave the row as it is.
    struct RowStyle {
        QColor background = {};
        QColor text = {};
        bool bold = false;
        bool italic = false;
    };
    using Command = std::function<void()>;
    using RowCommand = std::function<void(const Row&)>;

    ListPage(const QString& name, const QList<Column>& columns, QWidget* parent = nullptr);

    /// `table` is named when the query fails; `key` is the column by which a row is found again.
    void setSource(const QString& table, const QString& key, std::function<Rows()> query);
    /// An invalid colour leaves the row as it is.
    void setRowColor(std::function<QColor(const Row&)> color);
    void setRowStyle(std::function<RowStyle(const Row&)> style);
    /// Shows the row whose key `standard` gives, asked at each reload, in green, with a legend.
    void markStandard(const QString& legend, std::function<int()> standard);
    /// "Ändra" and "Radera" are disabled while this field of the current row is blank.
    void setNameField(const QString& field) { nameField_ = field; }
    /// Puts the list into a new group box, which is returned.
    QGroupBox* inGroup(const QString& caption);

    // The buttons come in the order in which they are added.
    QPushButton* onAdd(Command command);
    /// Also runs on a double click.
    QPushButton* onEdit(RowCommand command);
    QPushButton* onDelete(RowCommand command);
    QPushButton* addButton(const QString& name, const QString& caption, Command command);
    /// Disabled while there is no current row.
    QPushButton* addRowButton(const QString& name, const QString& caption, RowCommand command);
    /// Two arrow buttons, "up" and "down"; the step is -1 or 1.
    void onMove(std::function<void(const Row&, int step)> command);
    /// Arrow buttons that exchange a row's `orderColumn` with its neighbour's, and commit.
    void orderBy(Connection& db, const QString& table, const QString& orderColumn);
    void addBesideGrid(QWidget* widget);
    /// From now on every command is refused with this message, and its button stays disabled.
    void refuseChanges(const QString& message);

    /// Reads the rows again and stays on the current one. False after a failure, which has been shown.
    bool reload();
    const Rows& rows() const;
    std::optional<Row> current() const;
    /// -1 when the list is empty.
    int currentIndex() const;
    /// Moves to the row with that key. A command may name the row it has just added.
    bool select(const QVariant& key);
    QTreeView* grid() const { return grid_; }

Q_SIGNALS:
    /// Also after every reload.
    void currentChanged();

private:
    class Model;

    int indexOfKey(const QVariant& key) const;
    void announceCurrent();

    Model* model_;
    QTreeView* grid_;
    QBoxLayout* buttons_;
    QList<QPushButton*> rowButtons_;
    QList<QPushButton*> namedRowButtons_;
    QString nameField_;
    QString refusal_;
    std::function<int()> standard_;
    int standardKey_ = -1;
    QString table_;
    QString key_;
    std::function<Rows()> query_;
    /// The row to move to at the next reload.
    QVariant wanted_;
};

} // namespace orvand
