/*
 * Checks the old secret, validates the new one and stores its hash, for the password or the
 * signature code as the constructor was told. OK runs accept(), which leaves the work to change()
 * and closes the dialog when that returns true. The logged-in user in the shared context
 * determines the row to update, and the same context receives the new hash, so that the session
 * agrees with the database.
 */
#include "admin/users/TfrmPassCode.h"

#include "core/context/ModuleContext.h"
#include "core/credentials/Credential.h"
#include "core/credentials/WrongTries.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

QLineEdit* secretField(const QString& name)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(longestSecret);
    return field;
}

TfrmPassCode::TfrmPassCode(ModuleContext& context, UserSecret secret, QWidget* parent)
    : QDialog(parent), context_(context), isPassword_(secret == UserSecret::Password),
      old_(secretField("oldEdit")), new_(secretField("newEdit")), confirmation_(secretField("confirmEdit"))
{
    setWindowTitle(isPassword_ ? "Byt lösenord" : "Byt signatur");
    auto* layout = new QFormLayout(this);
    layout->addRow(isPassword_ ? "Gammalt lösenord:" : "Gammal signatur:", old_);
    layout->addRow(isPassword_ ? "Nytt lösenord:" : "Ny signatur:", new_);
    layout->addRow(isPassword_ ? "Bekräfta nytt lösenord:" : "Bekräfta ny signatur:", confirmation_);
    layout->addRow(okCancelButtons(this));
    InitializeForm(this);
    old_->setFocus();
}

void TfrmPassCode::accept()
{
    if (guardedValue("Det gick inte att byta lösenord!", true, [this] { return change(); }))
        QDialog::accept();
}

bool TfrmPassCode::change()
{
    // Not the host's connection: committing there would also save the user's unsaved archive work.
    Connection& db = context_.ownConnection;
    // Where several users share one SIGN, the row with the log-in name sorts first and LOPNR
    // decides between the rest. With rows 3 "anna" and 7 "bo" and the log-in name "bo", row 7
    // comes first.
    const std::optional<Row> user =
        db.row("SELECT * FROM USERS WHERE SIGN = :sign ORDER BY USNAME = :name DESC, LOPNR",
               {{"sign", context_.user.currentUser}, {"name", context_.user.LoginUserName}});
    const bool right = checkSecretWithBrake(
        db, isPassword_ ? SecretCheck::OldPassword : SecretCheck::OldSigningCode, context_.user.LoginUserName,
        "Felaktigt lösenord/signeringskod!", [&] {
            return user && Credential::matches(old_->text(), user->text(isPassword_ ? "PASSWD" : "SIGNKOD"));
        });
    // A refused old secret ends the dialog, since true lets accept() close it. Past this point
    // user holds a row, because the check needs one to succeed.
    if (!right)
        return true;
    if (new_->text().trimmed().isEmpty())
        return refuse("Lösenord och signeringskod får inte vara tomma.", new_);
    // A change of case alone is not enough: "Hemlig1" after "hemlig1" is refused. old_ can serve
    // for the comparison because it has just matched the stored hash.
    if (isPassword_ && new_->text().compare(old_->text(), Qt::CaseInsensitive) == 0)
        return refuse("Samma lösenord som förut!", new_);
    if (confirmation_->text() != new_->text())
        return refuse("Bekräfta var fel!", confirmation_);

    const QString stored = Credential::hash(new_->text());
    const Params key{{"LOPNR", user->integer("LOPNR")}};
    if (isPassword_) {
        const QDateTime today = QDate::currentDate().startOfDay();
        db.update("USERS", {{"PASSWD", stored}, {"REGISTRATION_DATE", today}}, key);
        context_.user.LoginPassword = stored;
        context_.user.CurrentUserDate = today;
    } else {
        db.update("USERS", {{"SIGNKOD", stored}}, key);
        context_.user.Signeringskod = stored;
    }
    ShowInformation(isPassword_ ? "Lösenordet ändrat!" : "Signeringskoden ändrad!");
    return true;
}

// Returns false so that change() can pass the result straight on; selecting the text lets the next
// keystroke replace it.
bool TfrmPassCode::refuse(const QString& message, QLineEdit* field)
{
    ShowInformation(message);
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace orvand
