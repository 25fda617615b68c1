/*
 * Collects the first user, the clinic and the picture folder, and lets the dialog close with
 * Accepted only when the entries hold together. The constructor lays out the form and fills in
 * suggestions, site() reads the fields at any time, and accept() checks what site() returns.
 * Nothing is stored here: the caller reads site() after exec() has returned.
 */
#include "host/app/FirstStartDialog.h"

#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "host/app/Accounts.h"
#include "host/app/Fields.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

namespace orvand {

FirstStartDialog::FirstStartDialog(const QString& dataFolder)
{
    setObjectName("firstStart");
    setWindowTitle("Orvand - Första start");
    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    addNote(*form, "Välkommen! Skapa den första användaren, som blir systemanvändare. Har kliniken redan en "
                   "gemensam databas väljer du Server.");
    name_ = addField(*form, "&Användarnamn:", "userName", 40);
    password_ = addSecretField(*form, "&Lösenord:", "password");
    confirmation_ = addSecretField(*form, "&Bekräfta lösenord:", "confirmation");
    // The Alt key is I, since the server button below has S.
    signatureCode_ = addSecretField(*form, "S&ignaturkod:", "signatureCode");
    fullName_ = addField(*form, "Fullständigt &namn:", "fullName", 60);
    clinic_ = addField(*form, "&Klinik:", "clinic", 60);
    folder_ = addField(*form, "&Mapp för bilder:", "folder", 900);
    signatureCode_->setPlaceholderText("Behövs för att signera bilder");
    folder_->setToolTip("Med flera arbetsstationer måste alla nå mappen under samma namn.");

    QDialogButtonBox* buttons = okCancelButtons(this);
    QPushButton* server = buttons->addButton("&Server...", QDialogButtonBox::ResetRole);
    // Goes past accept(), so empty or wrong fields do not stop the user from choosing a server.
    // The result, 2, differs from both Rejected and Accepted.
    connect(server, &QPushButton::clicked, this, [this] { done(OtherServer); });
    form->addRow(buttons);
    InitializeForm(this);

    clinic_->setText(NewSite().clinicName);
    folder_->setText(dataFolder);
}

NewSite FirstStartDialog::site() const
{
    // The password and signature code are not trimmed: a space at either end counts.
    return {.userName = name_->text().trimmed(),
            .password = password_->text(),
            .signatureCode = signatureCode_->text(),
            .fullName = fullName_->text().trimmed(),
            .clinicName = clinic_->text().trimmed(),
            .dataFolder = folder_->text().trimmed()};
}

void FirstStartDialog::accept()
{
    const NewSite entered = site();
    // A later finding replaces an earlier one, so a missing user name is reported before a
    // password that is too short. An empty folder is not an absolute path and is caught below.
    QString problem = passwordProblem(entered.password, confirmation_->text());
    if (entered.userName.isEmpty() || entered.clinicName.isEmpty())
        problem = "Användarnamn och klinik måste fyllas i!";
    else if (!QDir::isAbsolutePath(entered.dataFolder))
        problem = "Ange hela sökvägen till mappen!";

    if (problem.isEmpty())
        QDialog::accept();
    else
        ShowInformation(problem);
}

} // namespace orvand
