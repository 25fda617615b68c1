#pragma once
// The patient card: shows one patient, and adds or changes one. Nothing is written before "Spara".

#include "admin/patients/PatientRegister.h"
#include "core/patients/PersonalNumber.h"
#include "core/patients/RegisterReply.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace orvand {

class PatientForm;

class TFKund : public QDialog, public RegisterReplyReceiver {
public:
    /// `patient` 0 shows an empty card.
    TFKund(ModuleContext& context, int patient, QWidget* parent = nullptr);

    /// The stored patient who is shown; 0 when there is none.
    int patientNr() const { return loaded_ ? loaded_->number : 0; }
    /// As " Ny" does. A personal number of full length is filled in.
    void startNewPatient(const QString& personalNumber = {});

    QString value(const QString& column) const;
    void takeRegisterReply(const RegisterReply& reply) override;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Mode { Viewing, Editing, Inserting };

    void addFieldButtons();
    QWidget* createLockPanel();
    QLayout* createSwitches();
    QLayout* createButtons();

    void load(int patient);
    void setMode(Mode mode);
    void edit();
    void save();
    bool completeForSaving();
    int shownNumber() const;

    void leavePersonalNumber();
    bool acceptPersonalNumber();
    bool offerDuplicate();
    void askPopulationRegister();
    void changeLock();

    ModuleContext& context_;
    PatientRegister register_;
    const PersonalNumberRules rules_;
    std::optional<Patient> loaded_;
    Mode mode_ = Mode::Viewing;
    /// The personal number that birth date and sex were last taken from, or loaded with.
    QString examinedNumber_;

    PatientForm* form_;
    QGroupBox* lockPanel_ = nullptr;
    QLabel* lockState_ = nullptr;
    QPushButton* lockButton_ = nullptr;
    QPushButton* createIdButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* undoButton_ = nullptr;
};

} // namespace orvand
