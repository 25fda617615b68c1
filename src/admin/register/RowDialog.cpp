/*
 * Edits one database row in a dialog whose fields are bound to columns. Each field method fills
 * its widget from the stored row and registers a function that reads the widget back. OK checks
 * the required fields, then store() calls those functions and inserts or updates the row together
 * with its details. A subclass begins a group, adds fields and calls finish() last, which puts the
 * buttons below the groups.
 */
#include "admin/register/RowDialog.h"

#include "admin/patients/DialogParts.h"
#include "core/db/Catalogue.h"
#include "core/db/ChangedRow.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"
#include "platform/Error.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {

// Members are initialised in the order of their declaration, not of this list: row_ has to be
// declared before key_, and table_ before widths_.
RowDialog::RowDialog(RegisterSession& session, QString table, Saving saving, std::optional<Row> row,
                     QWidget* parent)
    : QDialog(parent), session_(session), table_(std::move(table)), saving_(saving), row_(std::move(row)),
      key_(stored("LOPNR").toInt()), widths_(columnWidths(session.db, table_)), body_(new QVBoxLayout(this))
{
}

// The add methods append to the form of the group begun last, so a group must be begun before the
// first of them.
QGroupBox* RowDialog::beginGroup(const QString& caption, QBoxLayout* where)
{
    auto* group = new QGroupBox(caption);
    form_ = new QFormLayout(group);
    (where ? where : body_)->addWidget(group);
    return group;
}

void RowDialog::finish(const QString& name, const QString& title)
{
    setObjectName(name);
    setWindowTitle(title);
    body_->addWidget(okCancelButtons(this));
    InitializeForm(this);
    resize(sizeHint().expandedTo({fontMetrics().averageCharWidth() * 75, 0}));
}

void RowDialog::bindText(QLineEdit* edit, const QString& column)
{
    // A column of unknown width keeps Qt's own limit.
    if (widths_.contains(column))
        edit->setMaxLength(widths_[column]);
    edit->setText(stored(column).toString());
    // An emptied field is stored as NULL, not as an empty text. The function holds the bare
    // pointer, so the edit must live until the dialog has stored.
    setColumn(column, [edit] { return edit->text().isEmpty() ? QVariant() : QVariant(edit->text()); });
}

QLineEdit* RowDialog::textField(const QString& column)
{
    auto* edit = named<QLineEdit>(column);
    bindText(edit, column);
    return edit;
}

QComboBox* RowDialog::proposalField(const QString& column, const QStringList& proposals)
{
    auto* combo = named<QComboBox>(column);
    keepUntranslated(combo);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Adding items to an empty combo box selects the first and shows its text, so the stored text
    // is bound afterwards. Binding the line edit lets the user store a text that is not among the
    // proposals.
    combo->addItems(proposals);
    bindText(combo->lineEdit(), column);
    return combo;
}

QSpinBox* RowDialog::spinField(const QString& column, int maximum)
{
    auto* spin = named<QSpinBox>(column);
    // The range comes before the value, which would otherwise be cut to the spin box's default
    // maximum of 99.
    spin->setRange(0, maximum);
    spin->setValue(stored(column).toInt());
    setColumn(column, [spin] { return spin->value(); });
    return spin;
}

// `ticked` is the flag value that a tick stands for. With false the box is inverted: a stored true
// shows no tick, and setting the tick stores false. `whenEmpty` is the state of the box itself and
// is not inverted.
QCheckBox* RowDialog::flagField(const QString& caption, const QString& column, bool whenEmpty, bool ticked)
{
    auto* box = named<QCheckBox>(column, caption);
    box->setChecked(stored(column).toString().isEmpty() ? whenEmpty : row_->flag(column) == ticked);
    setColumn(column, [box, ticked] { return box->isChecked() == ticked; });
    return box;
}

QComboBox* RowDialog::choiceField(const QString& column, const Choices& choices)
{
    auto* combo = named<QComboBox>(column);
    keepUntranslated(combo);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    for (const auto& [text, value] : choices)
        combo->addItem(text, value);
    // A NULL leaves the first choice selected. So does a value missing from the choices, as
    // findData() then gives -1, which is raised to 0.
    if (!stored(column).isNull())
        combo->setCurrentIndex(std::max(combo->findData(stored(column)), 0));
    setColumn(column, [combo] { return combo->currentData(); });
    return combo;
}

RadioGroup* RowDialog::radioField(const QString& caption, const QString& column, const QStringList& items,
                                  int columns)
{
    auto* group = named<RadioGroup>(column, caption, items, columns);
    // With three items a stored 7 selects index 2, and NULL counts as 0. The list must not be
    // empty, since the upper bound would then be below the lower.
    group->setIndex(std::clamp(stored(column).toInt(), 0, int(items.size()) - 1));
    setColumn(column, [group] { return group->index(); });
    return group;
}

QLineEdit* RowDialog::addText(const QString& label, const QString& column)
{
    QLineEdit* edit = textField(column);
    form_->addRow(label, edit);
    return edit;
}

QLineEdit* RowDialog::addRequiredText(const QString& label, const QString& column)
{
    QLineEdit* edit = addText(label, column);
    require(edit, label);
    return edit;
}

QCheckBox* RowDialog::addFlag(const QString& caption, const QString& column, bool whenEmpty)
{
    QCheckBox* box = flagField(caption, column, whenEmpty);
    form_->addRow(box);
    return box;
}

QComboBox* RowDialog::addChoice(const QString& label, const QString& column, const Choices& choices)
{
    QComboBox* combo = choiceField(column, choices);
    form_->addRow(label, combo);
    return combo;
}

QPushButton* RowDialog::addWithButton(const QString& label, QWidget* field, const QString& name,
                                      const QString& caption, std::function<void()> act)
{
    auto* line = new QHBoxLayout;
    form_->addRow(label, line);
    line->addWidget(field, 1);
    return addButton(line, name, caption, std::move(act));
}

void RowDialog::require(QLineEdit* field, const QString& label)
{
    // Only the part before the colon is used: "Namn:" gives "Namn måste anges!".
    required_.append({field, label.section(':', 0, 0) + " måste anges!"});
}

// The function is called only in store(). A second call for the same column replaces the first, so
// a column is written once.
void RowDialog::setColumn(const QString& column, std::function<QVariant()> value)
{
    columns_[column] = std::move(value);
}

// The query must give the caption as its first column and the value as its second. The choices in
// `first` stay on top.
RowDialog::Choices RowDialog::choicesOf(const QString& query, Choices first) const
{
    for (const Row& row : db().rows(query))
        first.append({row.at(0).toString(), row.at(1)});
    return first;
}

RowDialog::Choices RowDialog::numbered(const QStringList& texts)
{
    Choices choices;
    for (const QString& text : texts)
        choices.append({TranslateText(text), int(choices.size())});
    return choices;
}

int RowDialog::drawKey()
{
    return drawNumber(table_, "LOPNR");
}

void RowDialog::accept()
{
    // Fields are checked in the order they were required, and only the first blank one is
    // reported. The dialog closes only after a successful store, so a failure leaves the input on
    // screen.
    for (const auto& [field, message] : required_) {
        if (field->text().trimmed().isEmpty()) {
            ShowInformation(message);
            field->setFocus();
            return;
        }
    }
    if (guarded(
            "Det gick inte att spara uppgifterna!", [this] { store(); }, ShowMessageText))
        QDialog::accept();
}

void RowDialog::store()
{
    // Before a number is drawn, which would otherwise be spent on a refused row.
    requireWriteRight(session_.context);
    // isNew() is asked again below, after key_ has been set, so its answer must not depend on
    // key_.
    if (isNew())
        key_ = drawKey();
    Params values;
    for (const auto& [column, value] : columns_)
        values.append({column, value()});

    // An update hands over the row as it was when the dialog opened, for comparison with what is
    // stored now. The details follow the main row in the same transaction, and by then a new row's
    // key exists for them to refer to.
    try {
        Transaction work(db());
        if (isNew())
            db().insert(table_, values << Param("LOPNR", key_));
        else
            ChangedRow(table_, {{"LOPNR", key_}}, *row_).store(db(), values);
        storeDetails(key_);
        if (saving_ == Saving::AtOnce)
            work.commit();
        else
            work.keep();
    } catch (const DatabaseError& error) {
        // Also the rows of the details, which another workstation's page may hold until its "Spara".
        if (error.isLockTimeout())
            refuseLockedElsewhere();
        // Other database errors go on to the guard in accept(), which reports them.
        throw;
    }
}

// The key is read only after OK, because a new row gets its number in store(). Cancelling leaves
// the list where it was.
void editListRow(ListPage& list, RowDialog&& dialog)
{
    if (dialog.exec() == QDialog::Accepted)
        list.select(dialog.key());
}

} // namespace orvand
