/*
 * Builds the patient card from the table kFields and moves column values in and out of its
 * widgets. Each entry becomes a line edit, found by column name through fields_, while the tick
 * box and the notes are handled on their own. showValues starts a card afresh and setValues
 * changes only the columns it is given. A column without a widget waits in carried_ until values()
 * hands it back with the rest.
 */
#include "admin/patients/PatientForm.h"

#include "admin/cards/PostCodeFields.h"
#include "admin/cards/TextHelps.h"
#include "admin/patients/DialogParts.h"
#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "core/widgets/PictureMask.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvand {
namespace {

// Bits that can be joined: Word is 1 | 2 = 3 and so turns on both the capital letter and the
// completion.
enum Trait { Plain = 0, Capital = 1, Completed = 2, Word = Capital | Completed, ReadOnly = 4 };

struct Field {
    // Also the key in fields_ and the object name of the widget, so a new name here changes all
    // three.
    const char* column;
    const char* label;
    int traits = Plain;
    const char* mask = "";
};

constexpr Field kFields[] = {
    {"PATIENTNR", "Patnr:", ReadOnly},
    {"EFTERNAMN", "Efternamn:", Word},
    {"F_RNAMN", "Förnamn:", Word},
    {"PERSONNR", "Personnr:"},
    {"FOREIGN_ID", "Utländskt ID:"},
    {"FODELSEDAG", "Födelsedag:", Plain, "####-##-##"},
    {"KON", "Kön:", Plain, "{M,K}"},
    {"TITEL", "Titel:", Word},
    {"BTEXT", "Målsman:", Word},
    {"TEL3NOT", "Status:", ReadOnly},
    {"ADRESS", "Adress:", Word},
    {"COADRESS", "CoAdress:", Word},
    {"POSTNR", "Postnr:"},
    {"ORT", "Ort:", Capital},
    {"EMAIL", "E-post:"},
    {"TEL1", "Tel hem:", Completed},
    {"TEL1NOT", "Tel arb:", Completed},
    {"TEL2", "Tel mobil:", Completed},
    {"TEL2NOT", "Extra1:", Completed},
};
// Counted from the top of kFields: PATIENTNR to TEL3NOT stand at the left, and ADRESS begins the
// right side. A field put in before ADRESS needs a new count.
constexpr qsizetype kFieldsAtLeft = 10;

QLineEdit* createField(const ModuleContext& context, const Field& field)
{
    auto* edit = named<QLineEdit>(field.column);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance('0') * 16);
    if (*field.mask)
        setPictureMask(edit, field.mask);
    if (field.traits & Capital)
        addFirstLetterCapital(context, edit);
    if (field.traits & Completed)
        addTextCompletion(context, edit, "KUNDER", field.column);
    if (field.traits & ReadOnly) {
        // Without focus the field is also passed over by Tab, so the user moves only between
        // fields that can be changed.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

} // namespace

PatientForm::PatientForm(const ModuleContext& context)
    : vkf_(named<QCheckBox>("VKF", "VKF")), notes_(named<QPlainTextEdit>("NOTERINGAR"))
{
    const QHash<QString, int> widths = columnWidths(context.ownConnection, "KUNDER");
    // Where KUNDER lacks this column the field is still made, but setEditable keeps it disabled
    // and values() leaves it out, since a write to a missing column would fail.
    hasForeignId_ = widths.contains("FOREIGN_ID");

    // The usual colour of disabled text is too faint for data that is there to be read.
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    setPalette(colours);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(6);
    layout->setColumnMinimumWidth(1, 12);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* below = new QFormLayout;
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 2);
    layout->addLayout(below, 1, 0, 1, 3);
    for (const Field& field : kFields) {
        // The map grows by one each turn, so its size is the index of this field: 9 at TEL3NOT
        // still gives the left side, 10 at ADRESS the right. This needs every column name in
        // kFields to be different.
        QFormLayout* side = fields_.size() < kFieldsAtLeft ? left : right;
        QLineEdit* edit = fields_[field.column] = createField(context, field);
        // Keeps typed text within the column's width; a column whose width is not listed keeps the
        // limit of the widget.
        edit->setMaxLength(widths.value(field.column, edit->maxLength()));
        QHBoxLayout* row = rows_[field.column] = new QHBoxLayout;
        side->addRow(field.label, row);
        row->addWidget(edit, 1);
    }
    right->addRow(QString(), vkf_);
    below->addRow("Övrigt:", notes_);
    notes_->setTabChangesFocus(true);
    notes_->setMaximumHeight(fontMetrics().height() * 6);

    auto* add = named<QPushButton>("addPostCode", "Lägg till");
    add->setAutoDefault(false);
    beside("ORT")->addWidget(add);
    setTabOrder(field("ORT"), add);
    new PostCodeFields(context.ownConnection, field("POSTNR"), field("ORT"), add, field("EMAIL"));
}

void PatientForm::showValues(const Params& columns)
{
    for (QLineEdit* edit : std::as_const(fields_))
        edit->setText({});
    vkf_->setChecked(false);
    notes_->clear();
    setValues(columns);
    // Emptied after setValues, not before. The columns of a shown patient that have no field would
    // otherwise be carried along and come back from values() as data to write.
    carried_.clear();
}

void PatientForm::setValues(const Params& columns)
{
    for (const auto& [column, value] : columns) {
        if (QLineEdit* edit = field(column))
            edit->setText(value.toString());
        else if (column == "VKF")
            vkf_->setChecked(value.toString() == "T");
        else if (column == "NOTERINGAR")
            notes_->setPlainText(value.toString());
        else
            carried_[column] = value;
    }
}

QString PatientForm::value(const QString& column) const
{
    // Looks among the line edits and the carried columns only, so VKF and NOTERINGAR give an empty
    // string here; values() reads those two from their widgets.
    return field(column) ? field(column)->text().trimmed() : carried_.value(column).toString();
}

Params PatientForm::values() const
{
    Params columns{{"VKF", vkf_->isChecked()}, {"NOTERINGAR", notes_->toPlainText()}};
    for (const QString& column : fields_.keys()) {
        // The patient number is the key, and PatientRegister::add appends it itself, so it would
        // stand twice in the insert.
        if (column != "PATIENTNR" && (column != "FOREIGN_ID" || hasForeignId_))
            columns.append({column, value(column)});
    }
    for (const QString& column : carried_.keys())
        columns.append({column, carried_[column]});
    return columns;
}

void PatientForm::setEditable(bool editable)
{
    for (QLineEdit* edit : std::as_const(fields_))
        edit->setEnabled(editable);
    // Must follow the loop, which has just switched this field on together with the others.
    field("FOREIGN_ID")->setEnabled(editable && hasForeignId_);
    vkf_->setEnabled(editable);
    notes_->setEnabled(editable);
    // Off in both cases: making the card editable does not by itself offer the button.
    findChild<QPushButton*>("addPostCode")->setEnabled(false);
}

} // namespace orvand
