#pragma once
// Tells that it is the patient's birthday.

#include <QDialog>

namespace orvand {

class Tfgrattis : public QDialog {
public:
    explicit Tfgrattis(const QString& patientName, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace orvand
