// Asks for the current user's signing code. It is accepted only when the typed code is right, and
// wrong codes are braked as wrong passwords are.
#pragma once

#include <QDialog>

class QLineEdit;

namespace orvand {

struct ModuleContext;

class TfrmBildSignering : public QDialog {
public:
    explicit TfrmBildSignering(const ModuleContext& context, QWidget* parent = nullptr);

    void accept() override;

private:
    const ModuleContext& context_;
    QLineEdit* signfield_;
};

} // namespace orvand
