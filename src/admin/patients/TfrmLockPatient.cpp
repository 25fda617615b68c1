/*
 * Sets or lifts the lock on a patient for all clinics. The constructor adds the two choices to the
 * LockDialog frame and hands save() to finishLayout() as the action to run.
 */
#include "admin/patients/TfrmLockPatient.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QRadioButton>

namespace orvand {

TfrmLockPatient::TfrmLockPatient(const ModuleContext& context, int patient, QWidget* parent)
    : LockDialog(context, patient, "Ändra låsningsstatus på patient", parent)
{
    QVBoxLayout* status = addGroup("Status:");
    unlock_ = addChoice(status, "unlockForAll", "Lås upp patienten för alla kliniker");
    lock_ = addChoice(status, "lockForAll", "Lås patienten för alla kliniker");
    finishLayout("Det gick inte att ändra patientens låsningsstatus!", [this] { save(); });
}

void TfrmLockPatient::save()
{
    // Neither choice is checked by this constructor, so having no selection is a case of its own
    // and must not be taken for unlocking.
    const bool lock = lock_->isChecked();
    if (!lock && !unlock_->isChecked())
        return ShowInformation("Låsningsstatus måste väljas!");
    if (!confirm(TranslateText(lock ? "Vill du låsa " : "Vill du ta bort låsningen och visa ") +
                 patientText_ + ' ' + TranslateText("uppgifter för alla kliniker") + '?'))
        return;
    // The success message and accept() come after the call, so an exception from it skips both.
    register_.setLocked(FPatientnr, lock);
    ShowInformation(lock ? "Patienten är låst!" : "Patienten är upplåst!");
    accept();
}

} // namespace orvand
