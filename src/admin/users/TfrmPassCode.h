#pragma once
// Lets the logged-in user change their own password or signature code.

#include "admin/users/UserRegister.h"

#include <QDialog>

class QLineEdit;

namespace orvand {

struct ModuleContext;

class TfrmPassCode : public QDialog {
public:
    TfrmPassCode(ModuleContext& context, UserSecret secret, QWidget* parent = nullptr);

    void accept() override;

private:
    /// False when the user is to correct a field.
    bool change();
    bool refuse(const QString& message, QLineEdit* field);

    ModuleContext& context_;
    bool isPassword_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirmation_;
};

/// A field that hides what is typed.
QLineEdit* secretField(const QString& name);

} // namespace orvand
