/*
 * Shows and edits one caregiver in a dialog that switches between viewing and editing. Each line
 * edit is named after its column, which lets read fill the fields from the stored row and values
 * collect them again. Saving checks the personal number, writes in one transaction and returns to
 * viewing through undo, which rereads the row. stored_ is the row on display and is empty for a
 * new caregiver, while lastSaved_ is the number undo goes back to. A register reply fills the same
 * fields and then presses the save button.
 */
#include "admin/staff/TFVGivar.h"

#include "admin/cards/FocusExit.h"
#include "admin/cards/PostCodeFields.h"
#include "admin/cards/TextHelps.h"
#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "core/db/ChangedRow.h"
#include "core/forms/Forms.h"
#include "core/forms/Visibility.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/widgets/PictureMask.h"
#include "platform/database/Transaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvand {

namespace {

const QString table = QStringLiteral("VARDGIVARE");

QLayout* sideBySide(QWidget* field, QWidget* beside)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(field, 1);
    layout->addWidget(beside);
    return layout;
}

} // namespace

TFVGivar::TFVGivar(ModuleContext& context, Connection& db, std::optional<int> caregiverNr, QWidget* parent)
    : QDialog(parent), context_(context), db_(db), widths_(columnWidths(db, table)), lastSaved_(caregiverNr),
      details_(new QWidget(this)), type_(new QComboBox), note_(new QPlainTextEdit)
{
    setWindowTitle("Vårdgivar uppgifter");
    buildFields();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details_);
    layout->addLayout(buildButtons());
    InitializeForm(this);
    setMinimumWidth(fontMetrics().averageCharWidth() * 75);

    // The blank first item stands for no type and carries no data, so values stores it as null.
    type_->addItem({});
    for (const Row& type : db_.rows("SELECT * FROM VGTYP ORDER BY TYPBESKRIVNING"))
        type_->addItem(type.text("TYPBESKRIVNING"), type.integer("TYP"));
    // The types must be in place by now, because read looks up the caregiver's type among them.
    read(caregiverNr);
    setEditing(true);
}

QLineEdit* TFVGivar::addField(const QString& column)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(column);
    // A column without a known width keeps QLineEdit's own limit.
    edit->setMaxLength(widths_.value(column, edit->maxLength()));
    fields_.insert(column, edit);
    return edit;
}

void TFVGivar::buildFields()
{
    // The fields sit in one widget, so setEditing can enable or disable them together.
    auto* form = new QFormLayout(details_);
    form->setContentsMargins({});
    keepReadableWhenDisabled(details_);
    form->addRow("Personnr:", addField("PERSONNR"));
    form->addRow("Kön:", addField("KON"));
    form->addRow("Namn:", addField("VARDGIVARE"));
    // Not every database need have this column, so code that runs without the button must check
    // fields_ before touching the field.
    if (widths_.contains("ADUSERNAME")) {
        QLineEdit* directoryName = addField("ADUSERNAME");
        form->addRow("AD-namn:", sideBySide(directoryName, addButton("directoryNameButton", "Ändra...",
                                                                     &TFVGivar::unlockDirectoryName)));
    }
    form->addRow("Titel:", addField("TITEL"));
    form->addRow("Vårdgivartyp:", type_);
    form->addRow("Adress:", addField("ADRESS"));
    form->addRow("CoAdress:", addField("ADRESS2"));
    form->addRow("Postnr:", addField("POSTNR"));
    addPostCodeButton_ = new QPushButton("Lägg till postnummer");
    addPostCodeButton_->setObjectName("addPostCodeButton");
    // Otherwise Enter in a field could press this button, as QDialog picks an auto-default button
    // for that key.
    addPostCodeButton_->setAutoDefault(false);
    form->addRow("Ort:", sideBySide(addField("ORT"), addPostCodeButton_));
    form->addRow("E-post:", addField("EMAIL"));
    form->addRow("Tel hem:", addField("TELHEM"));
    form->addRow("Tel arb:", addField("TELJOBB"));
    form->addRow("Övrigt:", note_);

    type_->setObjectName("TYP");
    note_->setObjectName("NOTE");
    // Tab moves to the next field instead of writing a tab into the note.
    note_->setTabChangesFocus(true);
    note_->setMaximumHeight(fontMetrics().height() * 5);
    setPictureMask(&field("PERSONNR"), context_.startup.personalNumberMask);
    setPictureMask(&field("KON"), "{M,K}");
    new PostCodeFields(db_, &field("POSTNR"), &field("ORT"), addPostCodeButton_, &field("EMAIL"));
    onFocusExit(&field("PERSONNR"), [this] { numberLeft(); });
    for (const char* column : {"VARDGIVARE", "TITEL", "ADRESS", "ADRESS2", "ORT"})
        addFirstLetterCapital(context_, &field(column));
    for (const char* column : {"VARDGIVARE", "TITEL", "ADRESS", "ADRESS2", "TELHEM", "TELJOBB"})
        addTextCompletion(context_, &field(column), table, column);
}

QLayout* TFVGivar::buildButtons()
{
    // The order matters: setEditing takes index 0 as new and 1 as edit, and takeRegisterReply
    // takes index 0 of the other list as save.
    viewButtons_ = {addButton("newButton", " Ny", &TFVGivar::startNew),
                    addButton("PostButton", "Ändra", &TFVGivar::startEdit)};
    editButtons_ = {addButton("saveButton", "Spara", &TFVGivar::save),
                    addButton("undoButton", "Ångra", &TFVGivar::undo)};
    // The register offers no "Lägg till" to these users either.
    viewButtons_[0]->setHidden(isRestrictedUser(context_.user.CurrentUserType));
    viewButtons_[0]->setShortcut(Qt::Key_F1);
    viewButtons_[1]->setShortcut(Qt::Key_F2);
    editButtons_[0]->setShortcut(Qt::Key_F4);
    // Escape undoes while editing. When viewing, the button is disabled, so the key goes on to
    // QDialog and closes the card.
    editButtons_[1]->setShortcut(Qt::Key_Escape);

    auto* layout = new QHBoxLayout;
    for (QPushButton* button : viewButtons_ + editButtons_)
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(addButton("closeButton", "Återgå", &TFVGivar::reject));
    return layout;
}

QPushButton* TFVGivar::addButton(const QString& name, const QString& caption, void (TFVGivar::*command)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Commands run inside guarded, so an error thrown while saving or reading is met here and not
    // in Qt's event loop.
    connect(button, &QPushButton::clicked, this, [this, command] {
        guarded("Det gick inte att spara uppgifterna!", [&] { (this->*command)(); });
    });
    return button;
}

// The number of the row on display, empty while a new caregiver is unsaved.
std::optional<int> TFVGivar::caregiverNr() const
{
    return stored_ ? stored_->optionalInteger("VARDGIVARENR") : std::nullopt;
}

void TFVGivar::read(std::optional<int> caregiverNr)
{
    stored_ = caregiverNr
                  ? db_.row("SELECT * FROM VARDGIVARE WHERE VARDGIVARENR = :nr", {{"nr", caregiverNr}})
                  : std::nullopt;
    // A death reported for the caregiver shown before must not follow to the next one.
    deceased_ = false;
    // setText also clears the modified flag, so numberLeft reacts only to what the user types
    // afterwards.
    for (QLineEdit* edit : fields_)
        edit->setText(stored_ ? stored_->text(edit->objectName()) : QString());
    // A stored number of a form that today's rules reject stays as it is: typing in it would have to
    // fit today's mask, and could only spoil it.
    const QString number = field("PERSONNR").text().trimmed();
    field("PERSONNR").setEnabled(number.isEmpty() || isAcceptable(number));
    note_->setPlainText(stored_ ? stored_->text("NOTE") : QString());
    // A null type selects the blank item. A type missing from the list gives -1, and values then
    // leaves TYP out so that the stored type is kept.
    type_->setCurrentIndex(stored_ && !stored_->isNull("TYP") ? type_->findData(stored_->integer("TYP")) : 0);
}

void TFVGivar::setEditing(bool editing)
{
    editing_ = editing;
    details_->setEnabled(editing);
    addPostCodeButton_->setEnabled(false);
    // Stays locked even when editing starts; only unlockDirectoryName opens it, until the next
    // change of mode.
    if (fields_.contains("ADUSERNAME"))
        field("ADUSERNAME").setEnabled(false);
    for (QPushButton* button : editButtons_)
        button->setEnabled(editing);
    viewButtons_[0]->setEnabled(!editing);
    // There is nothing to edit until a row has been stored.
    viewButtons_[1]->setEnabled(!editing && stored_);
    if (editing)
        field(stored_ ? "VARDGIVARE" : "PERSONNR").setFocus();
}

void TFVGivar::startNew()
{
    // lastSaved_ is left alone, so undoing a new card returns to the caregiver saved or opened
    // before it.
    read({});
    setEditing(true);
}

void TFVGivar::startEdit()
{
    setEditing(true);
}

void TFVGivar::undo()
{
    // Leaving the editing state first means the card can still be closed if the read fails.
    setEditing(false);
    read(lastSaved_);
    // Repeated because read may have changed stored_, which decides whether the edit button is
    // enabled.
    setEditing(false);
}

void TFVGivar::unlockDirectoryName()
{
    field("ADUSERNAME").setEnabled(true);
    field("ADUSERNAME").setFocus();
}

bool TFVGivar::isAcceptable(const QString& number) const
{
    return isTemporaryPersonalNumber(number) || CheckPersonnummer(number, rules_);
}

bool TFVGivar::mayStoreNumber()
{
    const QString number = field("PERSONNR").text().trimmed();
    // An old number that fails today's test must not stand in the way of other changes.
    if (number.isEmpty() || (stored_ && number == stored_->text("PERSONNR")))
        return true;
    if (!isAcceptable(number)) {
        ShowInformation("Inget giltigt personnummer!\rÄndra och försök igen.");
        field("PERSONNR").setFocus();
        return false;
    }
    // For a new caregiver -1 stands in for the number, so that nobody is left out. Caregiver 12
    // does not collide with their own row.
    if (db_.exists("SELECT 1 FROM VARDGIVARE WHERE PERSONNR = :number AND VARDGIVARENR <> :nr",
                   {{"number", number}, {"nr", caregiverNr().value_or(-1)}})) {
        ShowInformation("Det finns redan en vårdgivare med personnumret!");
        return false;
    }
    // Still modified means the number was typed but not yet handled by numberLeft, as when F4 is
    // pressed inside the field.
    if (field("PERSONNR").isModified())
        deriveSex();
    return true;
}

Params TFVGivar::values() const
{
    Params values{{"NOTE", note_->toPlainText()}};
    for (const QLineEdit* edit : fields_) {
        const QString text = edit->text().trimmed();
        // Text is stored trimmed, and an empty field becomes null rather than an empty string.
        values.append({edit->objectName(), text.isEmpty() ? QVariant() : text});
    }
    if (type_->currentIndex() >= 0)
        values.append({"TYP", type_->currentData()});
    // AKTIV is written only after a reported death; an ordinary save leaves it as it is.
    if (deceased_)
        values.append({"AKTIV", false});
    return values;
}

void TFVGivar::save()
{
    if (!mayStoreNumber())
        return;
    const int number = stored_ ? *caregiverNr() : drawNumber(table, "vardgivarenr");
    Transaction work(db_);
    // Held until the commit, so that the register cannot delete the chosen type under this card.
    if (const QVariant type = type_->currentData();
        type.isValid() &&
        !db_.exists("SELECT 1 FROM VGTYP WHERE TYP = :type FOR KEY SHARE", {{"type", type}}))
        refuseChangedElsewhere();
    if (!stored_)
        db_.insert(table, values() << Param("VARDGIVARENR", number));
    else
        ChangedRow(table, {{"VARDGIVARENR", number}}, *stored_).store(db_, values());
    work.commit();
    // Set only after the commit. If storing fails, the card stays in editing with the typed values
    // and undo still leads to the earlier row.
    lastSaved_ = number;
    undo();
}

// QDialog sends accept, reject and the window's close button through here, so one check covers
// them.
void TFVGivar::done(int result)
{
    if (editing_)
        ShowInformation("Du måste spara eller ångra uppgifterna först!");
    else
        QDialog::done(result);
}

void TFVGivar::takeRegisterReply(const RegisterReply& reply)
{
    // Must come first, because clicking a disabled save button does nothing.
    if (!editing_)
        startEdit();
    for (const Param& column : reply.caregiverColumns()) {
        if (fields_.contains(column.name))
            field(column.name).setText(column.value.toString());
        else if (column.name == "AKTIV")
            deceased_ = true;
    }
    // Needed here because setText does not mark the number as modified, so mayStoreNumber would
    // not derive the sex.
    deriveSex();
    // A click rather than a direct call, so that saving runs inside guarded.
    editButtons_[0]->click();
}

void TFVGivar::numberLeft()
{
    // Only for moves among the fields: "Spara" checks by itself, and "Ångra" must always be reachable.
    if (!field("PERSONNR").isModified() || !details_->isAncestorOf(focusWidget()))
        return;
    const QString number = field("PERSONNR").text().trimmed();
    if (number.isEmpty() || isAcceptable(number))
        return deriveSex();
    ShowInformation("Inget giltigt personnummer!\r\rÄndra och försök igen");
    // The field stays marked as modified, so the number is tested again the next time it is left.
    field("PERSONNR").setFocus();
}

void TFVGivar::deriveSex()
{
    // Marks the number as dealt with. If the user then corrects the sex by hand, saving does not
    // derive it again and the correction stands.
    field("PERSONNR").setModified(false);
    const bool tellsSex =
        rules_.form == PersonalNumberRules::Form::Swedish || rules_.form == PersonalNumberRules::Form::Danish;
    // For other number forms, or when no sex can be told, the field keeps what it has.
    if (const QString sex = sexOf(field("PERSONNR").text(), rules_); tellsSex && !sex.isEmpty())
        field("KON").setText(sex);
}

} // namespace orvand
