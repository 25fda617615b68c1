/*
 * Shows one USERS row and gathers what the user changes in it; nothing is written to the database
 * here. display() fills the fields and remembers the row, typing puts a field in changed_, and
 * checkField() takes it out once it passes. That check runs when focus moves within the form and
 * again from validate(), after which the caller collects values(), password() and signatureCode().
 * Object names double as column names, so they must match USERS.
 */
#include "admin/users/UserForm.h"

#include "admin/cards/FocusExit.h"
#include "admin/users/TfrmPassCode.h"
#include "core/context/UserTypes.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvand {

namespace {

// Counted after trimming, as values() gives the name trimmed: " anna " has 4 characters left and
// is refused.
constexpr int shortestName = 5;
constexpr int longestName = 40;
constexpr int shortestSecret = 4;

// Each pair is a column of USERS and its caption. display() and values() loop over the boxes that
// buildRights() makes from this table, so a right whose column exists needs just another line
// here.
constexpr std::pair<const char*, const char*> rightColumns[] = {
    {"WRITE_RIGHTS", "Skrivrättighet"},
    {"READ_RIGHTS", "Signeringsrätt"},
    {"WRITEONLYDICOMDIR", "Skriv endast DICOMDir/Bildkatalog"},
    {"WRITEONLYPRESENTATION", "Skriv endast PRESENTATION"},
    {"READONLYDICOMDIR", "Läs endast DICOMDir"},
    {"READONLYPRESENTATION", "Läs endast PRESENTATION"},
    {"DELETEDICOMDIR", "Radera DICOMDir/Bildkatalog"},
    {"DELETEPRESENTATION", "Radera PRESENTATION"},
    {"DELETEPROCESSING", "Radera PROCESSING/Signerad bild"},
};

} // namespace

UserForm::UserForm()
    : name_(new QLineEdit), password_(secretField("PASSWD")), type_(new QComboBox),
      passwordDate_(new QDateEdit), signatureCode_(secretField("SIGNKOD")), caregiver_(new QLineEdit)
{
    keepReadableWhenDisabled(this);
    name_->setObjectName("USNAME");
    name_->setMaxLength(longestName);
    type_->setObjectName("USERTYPE");
    type_->addItems(userTypeNames);
    passwordDate_->setCalendarPopup(true);
    // The minimum date stands for no date: the field shows a blank there, display() sets it when
    // the row has no valid date, and values() turns it back into a null one.
    passwordDate_->setSpecialValueText(" ");
    caregiver_->setObjectName("SIGN");
    caregiver_->setReadOnly(true);
    caregiver_->setFocusPolicy(Qt::NoFocus);

    auto* fields = new QFormLayout;
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    fields->addRow("Användarnamn:", name_);
    fields->addRow("Lösenord:", password_);
    fields->addRow("Användartyp:", type_);
    fields->addRow("Senaste lösenordsbyte:", passwordDate_);
    fields->addRow("Signatur kod:", signatureCode_);
    fields->addRow("Vårdgivare:", caregiver_);
    layout->addWidget(buildRights());

    for (QLineEdit* field : {name_, password_, signatureCode_}) {
        // textEdited is emitted for typing but not for setText() or clear(), so filling the form
        // in display() marks nothing as changed.
        connect(field, &QLineEdit::textEdited, this, [this, field] { changed_.insert(field); });
        // Only for moves within the form: "Spara" checks by itself, and "Ångra" must always be reachable.
        onFocusExit(field, [this, field] {
            if (isAncestorOf(window()->focusWidget()))
                checkField(field);
        });
    }
}

QWidget* UserForm::buildRights()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(fontMetrics().height(), 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [column, caption] : rightColumns) {
        rights_ << new QCheckBox(caption);
        rights_.last()->setObjectName(column);
        layout->addWidget(rights_.last());
    }
    return panel;
}

void UserForm::display(const std::optional<Row>& user, const QString& caregiver)
{
    user_ = user;
    changed_.clear();
    name_->setText(user ? user->text("USNAME") : QString());
    for (QLineEdit* field : {password_, signatureCode_}) {
        field->clear();
        field->setPlaceholderText(user && !user->text(field->objectName()).isEmpty() ? "********" : "");
    }
    type_->setCurrentIndex(user ? userTypeIndex(user->text("USERTYPE")) : -1);
    const QDate changedOn = user ? user->date("REGISTRATION_DATE") : QDate();
    passwordDate_->setDate(changedOn.isValid() ? changedOn : passwordDate_->minimumDate());
    caregiver_->setText(caregiver);
    for (QCheckBox* right : rights_)
        right->setChecked(user && user->flag(right->objectName()));
}

void UserForm::setUserType(const QString& swedishName)
{
    type_->setCurrentIndex(int(userTypeNames.indexOf(swedishName)));
}

void UserForm::setEditable(bool editable)
{
    setEnabled(editable);
    if (editable)
        name_->setFocus();
    else
        changed_.clear();
}

bool UserForm::validate()
{
    const auto isStored = [&](const QWidget* field) {
        return user_ && !user_->text(field->objectName()).isEmpty();
    };
    // An empty field passes if the loaded row has a secret; a new user has no such row, so both
    // must be typed. Four spaces do not pass, though they are long enough for checkSecret().
    const auto hasSecret = [&](const QLineEdit* field) {
        return field->text().isEmpty() ? isStored(field) : !field->text().trimmed().isEmpty();
    };
    // A row that has a type may still leave the box without a choice. That is accepted, since
    // values() then omits USERTYPE and the stored text stays.
    if (name_->text().trimmed().isEmpty() || !hasSecret(password_) || !hasSecret(signatureCode_) ||
        (type_->currentIndex() < 0 && !isStored(type_))) {
        ShowInformation("Användarnamn, lösenord, signeringskod och användartyp måste fyllas i!");
        return false;
    }
    // Stops at the first refusal, so that one message appears at a time, with the focus on its
    // field. A secret confirmed on leaving its field is no longer in changed_ and is not asked for
    // again.
    return checkField(name_) && checkField(password_) && checkField(signatureCode_);
}

bool UserForm::checkField(QLineEdit* field)
{
    // The message and query windows below can take the focus from the field and so lead back here;
    // checking_ makes such an inner call return false without a second message. A field that is
    // not in changed_ passes at once.
    if (checking_ || !changed_.contains(field))
        return !checking_;
    const QScopedValueRollback checking(checking_, true);
    bool accepted = true;
    if (field == password_) {
        accepted =
            checkSecret(field, "Lösenordet måste innehålla minst 4 tecken", "Lösenord", "Bekräfta Lösenord:");
    } else if (field == signatureCode_) {
        accepted = checkSecret(field, "Signaturkoden måste innehålla minst 4 tecken", "Signaturkod",
                               "Bekräfta Signaturkod:");
    } else if (field->text().trimmed().size() < shortestName) {
        ShowInformation("Användarnamnet måste innehålla minst 5 tecken");
        accepted = false;
    }
    if (accepted)
        changed_.erase(field);
    else
        field->setFocus();
    return accepted;
}

bool UserForm::checkSecret(QLineEdit* field, const QString& tooShort, const QString& caption,
                           const QString& prompt)
{
    if (field->text().isEmpty())
        return true;
    if (field->text().size() < shortestSecret) {
        ShowInformation(tooShort);
        return false;
    }
    QString repeated;
    // Asks until the repetition matches or the user cancels. Cancelling gives false, so the field
    // stays in changed_ and the question returns at the next check.
    while (InputQueryForm(TranslateText(caption), TranslateText(prompt), repeated, '*', longestSecret)) {
        if (repeated == field->text())
            return true;
        ShowInformation("Bekräfta var fel!");
    }
    return false;
}

Params UserForm::values() const
{
    const bool hasDate = passwordDate_->date() != passwordDate_->minimumDate();
    Params values{{"USNAME", name_->text().trimmed()},
                  {"REGISTRATION_DATE", hasDate ? passwordDate_->date().startOfDay() : QDateTime()}};
    if (type_->currentIndex() >= 0)
        values.append({"USERTYPE", type_->currentText()});
    for (const QCheckBox* right : rights_)
        values.append({right->objectName(), right->isChecked()});
    return values;
}

QString UserForm::password() const
{
    return password_->text();
}

QString UserForm::signatureCode() const
{
    return signatureCode_->text();
}

} // namespace orvand
