/*
 * Edits one patient's warning note and stores it on closing, whichever way the window is closed.
 * Two copies carry the work: stored_ is the note as read, and loaded_ is the same note as the
 * widgets gave it back. The difference between the screen and loaded_ tells what the user changed,
 * and only those fields are laid over stored_ for saving. When the save is refused because the
 * note changed elsewhere, both copies are renewed and the window stays open.
 */
#include "admin/patients/TFCave.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientRegister.h"
#include "core/context/ModuleContext.h"
#include "core/db/ChangedElsewhere.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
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

    // loaded_ must be read back from the widgets after showNote(), not copied from stored_;
    // otherwise a line break that the text field writes differently would count as a change by the
    // user.
    stored_ = loadWarningNote(context.ownConnection, patient);
    showNote(stored_);
    loaded_ = shownNote();
    text_->setFocus();
}

namespace {

/// `base`, with the value from `source` of each field that the user changed from `loaded` to `shown`.
WarningNote withUsersFields(WarningNote base, const WarningNote& shown, const WarningNote& loaded,
                            const WarningNote& source)
{
    if (shown.text != loaded.text)
        base.text = source.text;
    if (shown.showFrom != loaded.showFrom)
        base.showFrom = source.showFrom;
    if (shown.always != loaded.always)
        base.always = source.always;
    return base;
}

} // namespace

void TFCave::showNote(const WarningNote& note)
{
    text_->setPlainText(note.text);
    showFrom_->setText(note.showFrom.toString(Qt::ISODate));
    always_->setChecked(note.always);
}

WarningNote TFCave::shownNote() const
{
    // An empty and a half-typed date both become an invalid QDate here; done() tells them apart by
    // the field's own text.
    return {text_->toPlainText(), QDate::fromString(showFrom_->text(), Qt::ISODate), always_->isChecked()};
}

WarningNote TFCave::wantedNote() const
{
    // Fields the user left alone come from stored_, so what the widgets made of them is not
    // written back.
    const WarningNote shown = shownNote();
    return withUsersFields(stored_, shown, loaded_, shown);
}

void TFCave::takePresentNote(const ChangedElsewhere& refusal)
{
    // What the user changed stays on the screen, now measured against the note that is stored, so
    // that closing once more stores it knowingly; the rest shows what is stored now. Where the other
    // changed what the user changed too, its value is shown first, since the screen keeps the user's.
    const WarningNote shown = shownNote();
    const WarningNote was = loaded_;
    stored_ = loadWarningNote(context_.ownConnection, patient_);
    QStringList theirs;
    if (shown.text != was.text && stored_.text != was.text)
        theirs << stored_.text;
    if (shown.showFrom != was.showFrom && stored_.showFrom != was.showFrom)
        theirs << TranslateText("Visas ng") + ' ' + stored_.showFrom.toString(Qt::ISODate);
    if (shown.always != was.always && stored_.always != was.always)
        theirs << TranslateText("Alltid") + ": " + TranslateText(stored_.always ? "Ja" : "Nej");
    // Say the text was "A", the user typed "B" and the other stored "C": the screen keeps "B"
    // while loaded_ gets "C". "B" therefore still counts as the user's change, and the next
    // closing saves it over "C".
    showNote(withUsersFields(stored_, shown, was, shown));
    loaded_ = withUsersFields(shownNote(), shown, was, stored_);
    ShowError(failureText("Det uppstod ett fel när Cave sparades", refusal) +
              (theirs.isEmpty() ? QString() : "\r\r" + TranslateText("Sparat nu: ") + theirs.join('\r')));
}

// QDialog sends accepting, rejecting and closing through here, so Escape stores the note as well.
// An unchanged note closes without writing.
void TFCave::done(int result)
{
    const WarningNote note = shownNote();
    if (!showFrom_->text().isEmpty() && !note.showFrom.isValid()) {
        ShowInformation("Felaktigt datum!");
        showFrom_->setFocus();
        return;
    }
    // The refusal is caught inside guarded(), so it does not count as a failure there; this flag
    // is what keeps the window open.
    bool changedElsewhere = false;
    const bool stored = note == loaded_ || guarded("Det uppstod ett fel när Cave sparades", [&] {
                            try {
                                PatientRegister(context_).saveWarning(patient_, wantedNote(), stored_);
                            } catch (const ChangedElsewhere& refusal) {
                                changedElsewhere = true;
                                takePresentNote(refusal);
                            }
                        });
    if (changedElsewhere)
        return;
    // After a first failure the text stays on the screen for another try.
    if (stored || std::exchange(saveFailed_, true))
        QDialog::done(result);
}

} // namespace orvand
