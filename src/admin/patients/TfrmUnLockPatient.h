#pragma once
// Unlocks a locked patient for the user's clinic, and records whether the patient has consented.

#include "admin/patients/LockDialog.h"

class QDateEdit;

namespace orvand {

class TfrmUnLockPatient : public LockDialog {
public:
    TfrmUnLockPatient(const ModuleContext& context, int patient, QWidget* parent = nullptr);

private:
    void save(const QString& clinicName);

    QRadioButton* consent_;
    QRadioButton* unaware_;
    QRadioButton* withoutEnd_;
    QRadioButton* untilDate_;
    QDateEdit* lastDay_;
};

} // namespace orvand
