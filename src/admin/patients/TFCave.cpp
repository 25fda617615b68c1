#include "admin/patients/TFCave.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientRegister.h"
#include "core/context/ModuleContext.h"
#include "core/db/ChangedElsewhere.h"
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

    stored_ = loadWarningNote(context.ownConnection, patient);
    text_->setPlainText(stored_.text);
    showFrom_->setText(stored_.showFrom.toString(Qt::ISODate));
    always_->setChecked(stored_.always);
    loaded_ = shownNote();
    text_->setFocus();
}

WarningNote TFCave::shownNote() const
{
    return {text_->toPlainText(), QDate::fromString(showFrom_->text(), Qt::ISODate), always_->isChecked()};
}

WarningNote TFCave::wantedNote() const
{
    const WarningNote shown = shownNote();
    WarningNote wanted = stored_;
    if (shown.text != loaded_.text)
        wanted.text = shown.text;
    if (shown.showFrom != loaded_.showFrom)
        wanted.showFrom = shown.showFrom;
    if (shown.always != loaded_.always)
        wanted.always = shown.always;
    return wanted;
}

void TFCave::takePresentNote()
{
    // What the user changed stays on the screen, now measured against the note that is stored, so
    // that closing once more stores it knowingly; the rest shows what is stored now.
    const WarningNote shown = shownNote();
    const WarningNote was = loaded_;
    stored_ = loadWarningNote(context_.ownConnection, patient_);
    if (shown.text == was.text)
        text_->setPlainText(stored_.text);
    if (shown.showFrom == was.showFrom)
        showFrom_->setText(stored_.showFrom.toString(Qt::ISODate));
    if (shown.always == was.always)
        always_->setChecked(stored_.always);
    loaded_ = shownNote();
    if (shown.text != was.text)
        loaded_.text = stored_.text;
    if (shown.showFrom != was.showFrom)
        loaded_.showFrom = stored_.showFrom;
    if (shown.always != was.always)
        loaded_.always = stored_.always;
}

void TFCave::done(int result)
{
    const WarningNote note = shownNote();
    if (!showFrom_->text().isEmpty() && !note.showFrom.isValid()) {
        ShowInformation("Felaktigt datum!");
        showFrom_->setFocus();
        return;
    }
    bool changedElsewhere = false;
    const bool stored = note == loaded_ || guarded("Det uppstod ett fel när Cave sparades", [&] {
                            try {
                                PatientRegister(context_).saveWarning(patient_, wantedNote(), stored_);
                            } catch (const ChangedElsewhere&) {
                                changedElsewhere = true;
                                throw;
                            }
                        });
    if (changedElsewhere) {
        takePresentNote();
        return;
    }
    // After a first failure the text stays on the screen for another try.
    if (stored || std::exchange(saveFailed_, true))
        QDialog::done(result);
}

} // namespace orvand
