#include "admin/patients/TFCave.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientRegister.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/widgets/PictureMask.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvand {

TFCave::TFCave(const ModuleContext& context, int patient, QWidget* parent)
    : QDialog(parent), context_(context), patient_(patient), text_(named<QPlainTextEdit>("CAVE")),
      showFrom_(named<QLineEdit>("DATUM")), always_(named<QCheckBox>("ALLTID", "Alltid"))
{
    setWindowTitle("Varning");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QLabel("Visas ng"));
    row->addWidget(showFrom_);
    row->addWidget(always_);
    row->addStretch();
    addButton(row, "closeButton", "&Återgå", [this] { accept(); });
    text_->setTabChangesFocus(true);
    showFrom_->setPlaceholderText("åååå-mm-dd");
    setPictureMask(showFrom_, "####-##-##");
    text_->setReadOnly(context.isReadOnly());
    showFrom_->setReadOnly(context.isReadOnly());
    always_->setEnabled(!context.isReadOnly());
    InitializeForm(this);

    const WarningNote note = loadWarningNote(context.ownConnection, patient);
    text_->setPlainText(note.text);
    showFrom_->setText(note.showFrom.toString(Qt::ISODate));
    always_->setChecked(note.always);
    loaded_ = shownNote();
    text_->setFocus();
}

WarningNote TFCave::shownNote() const
{
    return {text_->toPlainText(), QDate::fromString(showFrom_->text(), Qt::ISODate), always_->isChecked()};
}

void TFCave::done(int result)
{
    const WarningNote note = shownNote();
    if (!showFrom_->text().isEmpty() && !note.showFrom.isValid()) {
        ShowInformation("Felaktigt datum!");
        showFrom_->setFocus();
        return;
    }
    const bool stored = note == loaded_ || guarded("Det uppstod ett fel när Cave sparades", [&] {
                            PatientRegister(context_).saveWarning(patient_, note);
                        });
    // After a first failure the text stays on the screen for another try.
    if (stored || std::exchange(saveFailed_, true))
        QDialog::done(result);
}

} // namespace orvand
