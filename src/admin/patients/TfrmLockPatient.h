#pragma once
// Locks or unlocks a patient for all clinics.

#include "admin/patients/LockDialog.h"

namespace orvand {

class TfrmLockPatient : public LockDialog {
public:
    TfrmLockPatient(const ModuleContext& context, int patient, QWidget* parent = nullptr);

private:
    void save();

    QRadioButton* unlock_;
    QRadioButton* lock_;
};

} // namespace orvand
