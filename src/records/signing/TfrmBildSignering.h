// Asks for the current user's signing code. It is accepted only when the typed code is right.
#pragma once

#include <QDialog>

class QLineEdit;

namespace orvand {

class TfrmBildSignering : public QDialog {
public:
    explicit TfrmBildSignering(const QString& signingCode, QWidget* parent = nullptr);

    void accept() override;

private:
    QString signingCode_;
    QLineEdit* signfield_;
};

} // namespace orvand
