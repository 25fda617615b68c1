#pragma once
// What the two lock windows share: who acts on whom, the signature code, and the two buttons.

#include "admin/patients/PatientRegister.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace orvand {

class LockDialog : public QDialog {
protected:
    LockDialog(const ModuleContext& context, int patient, const QString& title, QWidget* parent);

    /// A titled box for choices, of which none is made at first.
    QVBoxLayout* addGroup(const QString& title);
    static QRadioButton* addChoice(QVBoxLayout* group, const QString& name, const QString& text);
    /// Call last. `failure` heads the message when `save` throws.
    void finishLayout(const QString& failure, std::function<void()> save);
    /// Checks the signature code, and then asks.
    bool confirm(const QString& question);

    const int FPatientnr;
    const PatientRegister register_;
    QString patientText_;

private:
    QVBoxLayout* layout_;
    QLineEdit* signatureCode_;
};

} // namespace orvand
