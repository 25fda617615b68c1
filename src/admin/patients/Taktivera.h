#pragma once
// Activates or deactivates one patient, or all who have no recent journal entry, and deletes a
// patient who has no pictures.

#include "admin/patients/PatientRegister.h"

#include <QDialog>

class QGroupBox;

namespace orvand {

class Taktivera : public QDialog {
public:
    /// `patient` is the one who is highlighted in the search, if any.
    Taktivera(const ModuleContext& context, bool activate, std::optional<Patient> patient,
              QWidget* parent = nullptr);

    bool changedAny() const { return changedAny_; }

private:
    void switchOne();
    void switchMany(QDate day);
    void removeOne();
    void finishedWithPatient();

    const ModuleContext& context_;
    PatientRegister register_;
    bool activate_;
    std::optional<Patient> patient_;
    bool changedAny_ = false;
    QGroupBox* onePatient_;
};

} // namespace orvand
