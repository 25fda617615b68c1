#pragma once
// The base of the dialogs that edit one row of a table whose key is LOPNR. Each field is tied to a
// column and named after it. Nothing is written before "OK", and then only the columns that the user
// changed, unless another workstation has changed them or removed the row meanwhile. A save that is
// refused or fails leaves the dialog open with what was typed.

#include "admin/register/ListPage.h"
#include "admin/register/RegisterPage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace orvand {

class RowDialog : public QDialog {
public:
    /// The row's LOPNR, once it has one.
    int key() const { return key_; }
    void accept() override;

protected:
    enum class Saving { AtOnce, WithThePage };
    /// What a list shows, and what is stored for it.
    using Choices = QList<std::pair<QString, QVariant>>;

    /// Without `row` the dialog makes a new one.
    RowDialog(RegisterSession& session, QString table, Saving saving, std::optional<Row> row,
              QWidget* parent);

    /// Starts a group in `where`, or below the others; the fields that follow go into it.
    QGroupBox* beginGroup(const QString& caption, QBoxLayout* where = nullptr);
    /// Adds the buttons and translates the dialog. Call it last.
    void finish(const QString& name, const QString& title);

    /// These make a field without placing it. An empty text is stored as NULL.
    QLineEdit* textField(const QString& column);
    QSpinBox* spinField(const QString& column, int maximum);
    /// `whenEmpty` is shown for NULL; `ticked` is the flag that a tick stands for.
    QCheckBox* flagField(const QString& caption, const QString& column, bool whenEmpty = false,
                         bool ticked = true);
    /// A stored value that is not among the choices shows the first one. The texts are not translated.
    QComboBox* choiceField(const QString& column, const Choices& choices);
    RadioGroup* radioField(const QString& caption, const QString& column, const QStringList& items,
                           int columns = 1);

    /// These also give the field a row in the current group.
    QLineEdit* addText(const QString& label, const QString& column);
    QLineEdit* addRequiredText(const QString& label, const QString& column);
    QCheckBox* addFlag(const QString& caption, const QString& column, bool whenEmpty = false);
    QComboBox* addChoice(const QString& label, const QString& column, const Choices& choices);
    /// Free text, with proposals.
    QComboBox* proposalField(const QString& column, const QStringList& proposals);
    /// A row with a field and a button beside it.
    QPushButton* addWithButton(const QString& label, QWidget* field, const QString& name,
                               const QString& caption, std::function<void()> act);

    /// Refuses "OK" while the field is blank.
    void require(QLineEdit* field, const QString& label);
    /// Stores what `value` gives, in place of any field's value for that column.
    void setColumn(const QString& column, std::function<QVariant()> value);
    /// The first column of each row as text and the second as value, after `first`.
    Choices choicesOf(const QString& query, Choices first = {}) const;
    /// Fixed texts, translated, which are stored as their index.
    static Choices numbered(const QStringList& texts);

    virtual int drawKey();
    /// Runs inside the row's transaction, after the row has been written.
    virtual void storeDetails(int /*key*/) {}

    bool isNew() const { return !row_; }
    /// Null for a new row.
    QVariant stored(const QString& column) const { return row_ ? row_->value(column) : QVariant(); }
    Connection& db() const { return session_.db; }
    RegisterSession& session() const { return session_; }
    QFormLayout* form() const { return form_; }
    QVBoxLayout* body() const { return body_; }

private:
    void bindText(QLineEdit* edit, const QString& column);
    void store();

    RegisterSession& session_;
    QString table_;
    Saving saving_;
    std::optional<Row> row_;
    int key_;
    QHash<QString, int> widths_;
    std::map<QString, std::function<QVariant()>> columns_;
    QList<std::pair<QLineEdit*, QString>> required_;
    QVBoxLayout* body_;
    QFormLayout* form_ = nullptr;
};

/// Shows the dialog and moves the list to the row that it saved.
void editListRow(ListPage& list, RowDialog&& dialog);

/// Gives the list "Lägg till" and "Ändra", which open the dialog.
template <typename Dialog>
void editRowsWith(ListPage& list, RegisterSession& session)
{
    list.onAdd([&] { editListRow(list, Dialog(session, std::nullopt, &list)); });
    list.onEdit([&](const Row& row) { editListRow(list, Dialog(session, row, &list)); });
}

} // namespace orvand
