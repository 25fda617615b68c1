// Chooses between the private database and a shared PostgreSQL server. A server is accepted only
// when it answers.
#pragma once

#include "platform/database/ConnectionSettings.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace orvand {

class ServerDialog : public QDialog {
public:
    explicit ServerDialog(const std::optional<ConnectionSettings>& current, QWidget* parent = nullptr);

    /// Nothing stands for the private database.
    std::optional<ConnectionSettings> server() const;
    void accept() override;

private:
    QGroupBox* shared_;
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QLineEdit* password_;
};

} // namespace orvand
