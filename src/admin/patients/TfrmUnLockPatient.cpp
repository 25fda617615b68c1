/*
 * Unlocks a patient's data for one clinic, with or without the patient's consent, for an open
 * period or up to a chosen day. The constructor builds two groups of choices, and save() demands
 * an answer in both before it asks for confirmation and writes through register_.
 */
#include "admin/patients/TfrmUnLockPatient.h"

#include "admin/patients/DialogParts.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace orvand {

TfrmUnLockPatient::TfrmUnLockPatient(const ModuleContext& context, int patient, QWidget* parent)
    : LockDialog(context, patient, "Lås upp patientdata", parent)
{
    QVBoxLayout* type = addGroup("Upplåsningstyp:");
    consent_ = addChoice(type, "withConsent", "Patienten har gett sitt medgivande till upplåsningen");
    // Typing it is the patient's act of consent. The phrase is never read, so it cannot reach a log.
    auto* passPhrase = named<QLineEdit>("passPhrase");
    passPhrase->setEchoMode(QLineEdit::Password);
    passPhrase->setPlaceholderText("Patienten anger sitt lösen här");
    auto* phraseRow = new QFormLayout;
    type->addLayout(phraseRow);
    phraseRow->addRow("Lösenord:", passPhrase);
    unaware_ = addChoice(type, "unaware", "Patienten är INTE medveten om upplåsningen");

    QVBoxLayout* length = addGroup("Upplåsningslängd:");
    withoutEnd_ = addChoice(length, "withoutEnd", "Tills behandlingen avslutas");
    untilDate_ = addChoice(length, "untilDate", "Till valt datum");
    lastDay_ = named<QDateEdit>("lastDay", QDate::currentDate());
    // Today is the earliest day that can be picked, so the period cannot end in the past when it
    // is chosen.
    lastDay_->setMinimumDate(QDate::currentDate());
    length->addWidget(lastDay_);

    // Each detail widget starts disabled and then follows its radio button. toggled carries the
    // new state both ways, so going over to the other choice disables the detail again.
    for (const auto& [choice, detail] :
         {std::pair<QRadioButton*, QWidget*>{consent_, passPhrase}, {untilDate_, lastDay_}}) {
        detail->setEnabled(false);
        connect(choice, &QRadioButton::toggled, detail, &QWidget::setEnabled);
    }
    // context is captured by reference, so the clinic name is the one current when save() runs,
    // not when the dialog was built.
    finishLayout("Det gick inte att låsa upp patienten!",
                 [this, &context] { save(context.user.CurrentKlinikname); });
}

void TfrmUnLockPatient::save(const QString& clinicName)
{
    if (!consent_->isChecked() && !unaware_->isChecked())
        return ShowInformation("Upplåsningstyp måste väljas!");
    if (!withoutEnd_->isChecked() && !untilDate_->isChecked())
        return ShowInformation("Upplåsningslängd måste väljas!");
    if (!confirm(TranslateText("Vill du låsa upp patient ") + patientText_ + ' ' +
                 TranslateText("för klinik") + ' ' + clinicName + '?'))
        return;
    // A null QDate means that no last day was set. The date box always holds some day, so its
    // value may be passed on only when untilDate_ is checked.
    register_.unlockForClinic(FPatientnr, untilDate_->isChecked() ? lastDay_->date() : QDate(),
                              consent_->isChecked());
    ShowInformation("Patienten är upplåst!");
    accept();
}

} // namespace orvand
