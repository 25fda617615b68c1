#include "records/signing/TfrmBildSignering.h"

#include "core/credentials/Credential.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

TfrmBildSignering::TfrmBildSignering(const QString& signingCode, QWidget* parent)
    : QDialog(parent), signingCode_(signingCode), signfield_(new QLineEdit)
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
    if (signingCode_.isEmpty()) {
        ShowInformation("Ingen signeringskod har valts för din användare!\r"
                        "Be en administratör att lägga upp din signeringskod och försök igen.");
    } else if (!Credential::matches(signfield_->text(), signingCode_)) {
        ShowInformation("Felaktig signeringskod!");
        signfield_->selectAll();
        signfield_->setFocus();
    } else {
        QDialog::accept();
    }
}

} // namespace orvand
