/*
 * Builds a dialog with a masked field, and lets accept() through to QDialog only after the typed
 * text has matched the signing code stored for the user, so a refused try leaves the dialog open.
 */
#include "records/signing/TfrmBildSignering.h"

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

TfrmBildSignering::TfrmBildSignering(const ModuleContext& context, QWidget* parent)
    : QDialog(parent), context_(context), signfield_(new QLineEdit)
{
    setObjectName("frmBildSignering");
    setWindowTitle("Signatur");
    signfield_->setObjectName("signfield");
    signfield_->setEchoMode(QLineEdit::Password);

    auto* layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addRow("Ange signatur:", signfield_);
    layout->addRow(okCancelButtons(this));
    InitializeForm(this);
}

void TfrmBildSignering::accept()
{
    const QString& signingCode = context_.user.Signeringskod;
    // Without a stored code there is nothing to match, so this returns before a try is made.
    if (signingCode.isEmpty()) {
        ShowInformation("Ingen signeringskod har valts för din användare!\r"
                        "Be en administratör att lägga upp din signeringskod och försök igen.");
        return;
    }
    // Starts as false, so a check that fails before it has an answer does not accept the dialog.
    bool right = false;
    guarded("Det gick inte att signera bilden!", [&] {
        right = checkSecretWithBrake(context_.ownConnection, SecretCheck::PictureSigning,
                                     context_.user.LoginUserName, "Felaktig signeringskod!",
                                     [&] { return Credential::matches(signfield_->text(), signingCode); });
    });
    if (right) {
        QDialog::accept();
    } else {
        // The wrong code is selected, so that typing replaces it.
        signfield_->selectAll();
        signfield_->setFocus();
    }
}

} // namespace orvand
