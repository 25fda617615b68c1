/*
 * Builds the common frame of a dialog that acts on one patient, and checks the user's signature
 * code. The constructor reads the patient and shows who acts on whom; a derived window then adds
 * its groups and calls finishLayout, which places the code and the buttons below them. If the
 * patient could not be read, patientText_ stays empty and the save button stays off.
 */
#include "admin/patients/LockDialog.h"

#include "admin/patients/DialogParts.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvand {

LockDialog::LockDialog(const ModuleContext& context, int patient, const QString& title, QWidget* parent)
    : QDialog(parent), FPatientnr(patient), register_(context), layout_(new QVBoxLayout(this)),
      signatureCode_(named<QLineEdit>("signatureCode"))
{
    setWindowTitle(title);
    guarded("Det gick inte att hämta information om den aktuella patienten!", [&] {
        const std::optional<Patient> found = loadPatient(context.ownConnection, patient);
        if (!found)
            throw Error(noSuchPatientText(patient));
        patientText_ = found->name() + ", " + found->personalNumber;
    });

    auto* facts = new QFormLayout;
    layout_->addLayout(facts);
    for (const auto& [label, text] : {std::pair{"Vald patient:", patientText_},
                                      {"Inloggad klinik:", context.user.CurrentKlinikname},
                                      {"Inloggad användare:", context.user.currentUserName}}) {
        auto* value = new QLabel(text);
        // By default a label guesses the format, and a name that looks like markup would be
        // rendered instead of shown as written.
        value->setTextFormat(Qt::PlainText);
        keepUntranslated(value);
        facts->addRow(label, value);
    }
}

QVBoxLayout* LockDialog::addGroup(const QString& title)
{
    auto* group = new QGroupBox(title);
    layout_->addWidget(group);
    return new QVBoxLayout(group);
}

QRadioButton* LockDialog::addChoice(QVBoxLayout* group, const QString& name, const QString& text)
{
    auto* choice = named<QRadioButton>(name, text);
    // The group box becomes the button's parent, and Qt makes radio buttons exclusive among
    // siblings, so each group keeps a choice of its own.
    group->addWidget(choice);
    return choice;
}

void LockDialog::finishLayout(const QString& failure, std::function<void()> save)
{
    signatureCode_->setEchoMode(QLineEdit::Password);
    signatureCode_->setPlaceholderText("Ange din signaturkod här");
    auto* code = new QFormLayout;
    layout_->addLayout(code);
    code->addRow("Signaturkod:", signatureCode_);

    auto* buttons = new QHBoxLayout;
    layout_->addLayout(buttons);
    buttons->addStretch();
    // The inner guarded heads a failure with the caller's words, where the one in addButton has
    // only a general text about saving.
    QPushButton* saveButton =
        addButton(buttons, "saveButton", "Spara", [failure, save] { guarded(failure, save); });
    saveButton->setDefault(true);
    saveButton->setEnabled(!patientText_.isEmpty());
    addButton(buttons, "cancelButton", "Ångra", [this] { reject(); });
    InitializeForm(this);
    // The window manager cuts a title that is wider than the window, and this one names the action.
    constexpr int titleBarButtons = 160;
    // A title of 400 pixels asks for 560, while a layout that needs 600 keeps its 600.
    setMinimumWidth(std::max(minimumSizeHint().width(),
                             fontMetrics().horizontalAdvance(windowTitle()) + titleBarButtons));
}

// False means either a refused code or any answer but yes. Only a refused code moves the focus
// back, with the text selected so that typing replaces it.
bool LockDialog::confirm(const QString& question)
{
    if (register_.checkOwnSignatureCode(signatureCode_->text()))
        return AskYesNoRaw(question) == Answer::Yes;
    signatureCode_->selectAll();
    signatureCode_->setFocus();
    return false;
}

} // namespace orvand
