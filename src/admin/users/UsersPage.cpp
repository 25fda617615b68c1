/*
 * Lets the user browse, add, edit, deactivate and delete users, with the password policy below.
 * edit_ decides whether the browser or the form is enabled, and setEdit() switches both together.
 * While browsing, the search field and filters reload the list, and showCurrent() copies its
 * current row to the form. Adding or editing opens an edit, which save() validates, stores and
 * closes, whereas deactivating and deleting write at once.
 */
#include "admin/users/UsersPage.h"

#include "admin/register/ListPage.h"
#include "admin/register/ReadOnlyView.h"
#include "admin/users/TfrmNewUser.h"
#include "admin/users/UserForm.h"
#include "core/context/UserTypes.h"
#include "core/credentials/WrongTries.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/widgets/TCheckedGroupBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {

namespace {

// A null AKTIV counts as active, as it does in UserRegister::list().
bool isInactive(const Row& user)
{
    return user.text("AKTIV") == "F";
}

} // namespace

UsersPage::UsersPage(RegisterSession& session)
    : RegisterPage(session), users_(db()), browser_(new QWidget), search_(new QLineEdit),
      typeFilter_(new QComboBox), showInactive_(new QCheckBox("Visa inaktiva")),
      list_(new ListPage(
          "users",
          {{"Användarnamn", "USNAME", 35}, {"Användartyp", "USERTYPE"}, {"Skriv", "WRITE_RIGHTS", 6}})),
      form_(new UserForm)
{
    search_->setObjectName("searchEdit");
    typeFilter_->setObjectName("typeFilter");
    typeFilter_->addItems(QStringList{"(Alla)"} + userTypeNames);
    showInactive_->setObjectName("showInactive");
    for (QWidget* view : std::initializer_list<QWidget*>{search_, typeFilter_, showInactive_})
        view->setProperty(changesNothing, true);
    buildList();

    auto* browserLayout = new QGridLayout(browser_);
    browserLayout->setContentsMargins({});
    browserLayout->addWidget(new QLabel("Sök användare:"), 0, 0);
    browserLayout->addWidget(search_, 0, 1);
    browserLayout->addWidget(new QLabel("Endast med vald typ:"), 0, 2);
    browserLayout->addWidget(typeFilter_, 0, 3);
    browserLayout->addWidget(list_, 1, 0, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(form_);
    layout->addWidget(buildPasswordPolicy());
}

void UsersPage::buildList()
{
    list_->setSource("Users", "LOPNR", [this] { return listedUsers(); });
    list_->addButton("add", "Ny Användare", [this] { addUser(); });
    list_->onEdit([this](const Row& user) {
             // The form already shows this row through showCurrent(); keeping the row in the edit
             // gives save() the values to compare with.
             setEdit(Edit{user, user.optionalInteger("SIGN")});
         })
        ->setText("Redigera");
    list_->onDelete([this](const Row& user) {
        const QString question =
            TranslateText("Är du säker på att du vill ta bort användaren ") + user.text("USNAME") + '?';
        if (AskYesNoRaw(question) == Answer::Yes)
            users_.remove(user.integer("LOPNR"));
    });
    // Must be set before currentChanged is connected below, because showCurrent() uses the button
    // without a null test.
    activateButton_ =
        list_->addRowButton("activate", "Inaktivera", [this](const Row& user) { toggleActive(user); });
    list_->addBesideGrid(showInactive_);

    connect(list_, &ListPage::currentChanged, this, &UsersPage::showCurrent);
    connect(search_, &QLineEdit::textChanged, list_, &ListPage::reload);
    connect(typeFilter_, &QComboBox::currentIndexChanged, list_, &ListPage::reload);
    connect(showInactive_, &QCheckBox::toggled, list_, &ListPage::reload);
}

QWidget* UsersPage::buildPasswordPolicy()
{
    auto* policy = new TCheckedGroupBox(" Användare måste byta lösenord");
    auto* days = new QSpinBox;
    const Setting& interval = settings::passwordDays;
    // A QSpinBox starts with the range 0 to 99, so the range comes before the binding; a longer
    // interval would otherwise be cut to 99.
    days->setRange(interval.least, interval.most);
    settings().bind(days, interval);
    settings().bind(policy, settings::passwordsExpire, [=, this](bool on) {
        // The log-in must use the interval that the page shows.
        if (on && !interval.read())
            settings().write(interval, QString::number(days->value()));
    });

    auto* layout = new QHBoxLayout(policy);
    layout->addWidget(new QLabel("Med"));
    layout->addWidget(days);
    layout->addWidget(new QLabel("dagars mellanrum"), 1);
    return policy;
}

Rows UsersPage::listedUsers() const
{
    const QString text = search_->text().trimmed();
    // "(Alla)" sits at index 0, ahead of the types. Index 0 thus becomes -1, for which value()
    // gives an empty string and so no type filter; index 1 becomes 0, the first type.
    const QString type = userTypeNames.value(typeFilter_->currentIndex() - 1);
    // As soon as a text or a type is given, the search covers active and inactive users alike and
    // the check box has no effect.
    return text.isEmpty() && type.isEmpty() ? users_.list(showInactive_->isChecked())
                                            : users_.search(text, type);
}

void UsersPage::load()
{
    // Comes first because showCurrent() ignores the list while an edit is open. The braces make an
    // empty optional, not an empty Edit.
    setEdit({});
    list_->reload();
}

void UsersPage::showCurrent()
{
    if (edit_)
        return;
    const std::optional<Row> user = list_->current();
    // Without a current row there is no user to judge by, so the caption follows which list is
    // shown.
    activateButton_->setText(
        TranslateText((user ? isInactive(*user) : showInactive_->isChecked()) ? "Aktivera" : "Inaktivera"));
    form_->display(user, guardedValue("Det gick inte att öppna tabellen vardgivare!", QString(), [&] {
                       return user ? users_.caregiverName(user->integer("SIGN")) : QString();
                   }));
}

void UsersPage::addUser()
{
    TfrmNewUser dialog(users_, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.sign())
        return;
    const int sign = *dialog.sign();
    // Showing the form without a row clears what was there and makes validate() demand both
    // secrets. A sign of -12, from a clinic, then preselects clinicUserType, and 12 preselects
    // ordinaryUserType.
    form_->display({}, users_.caregiverName(sign));
    form_->setUserType(sign < 0 ? clinicUserType : ordinaryUserType);
    setEdit(Edit{{}, sign});
}

void UsersPage::setEdit(std::optional<Edit> edit)
{
    edit_ = edit;
    form_->setEditable(edit.has_value());
    browser_->setEnabled(!edit);
}

void UsersPage::toggleActive(const Row& user)
{
    const bool activate = isInactive(user);
    const QString question = TranslateText(activate ? "Aktivera Användaren " : "Inaktivera Användaren ");
    if (AskYesNoRaw(question + user.text("USNAME")) == Answer::Yes) {
        guarded("Det uppstod ett fel vid sparning av användare! ",
                [&] { users_.setActive(user.integer("LOPNR"), activate); });
    }
}

bool UsersPage::save()
{
    if (!edit_)
        return true;
    if (!form_->validate())
        return false;
    // validate() has already had a newly typed code confirmed. An empty one means that the stored
    // code stays, so there is nothing to compare.
    const QString code = form_->signatureCode();
    // Not the register's connection: committing the brake there would also save the register's edits.
    if (!code.isEmpty() &&
        !checkSecretWithBrake(context().ownConnection, SecretCheck::SignatureCodeInUse,
                              context().user.LoginUserName,
                              "Denna signaturkod finns redan!\r\rÄndra och försök igen!",
                              [&] { return !users_.isSignatureCodeTaken(code, edit_->lopnr()); }))
        return false;
    // SIGN is added here because the form shows just the caregiver's name and values() leaves the
    // number out.
    const int lopnr =
        users_.save(edit_->loaded, form_->values() << Param("SIGN", edit_->sign), form_->password(), code);
    // Worked out before setEdit({}) empties edit_. The session's copy is then read back from the
    // row, since the register does the hashing and does not return the hash.
    const bool ownCodeChanged = !code.isEmpty() && edit_->sign == context().user.currentUser;
    list_->select(lopnr);
    setEdit({});
    if (ownCodeChanged)
        context().user.Signeringskod =
            db().text("SELECT SIGNKOD FROM USERS WHERE LOPNR = :nr", {{"nr", lopnr}});
    return true;
}

void UsersPage::undo()
{
    setEdit({});
}

} // namespace orvand
